/*
 * Builds the flow values that carry a payload and derives a flow's text name from its enum key.
 */
#include "account/accountflow.h"

#include <QMetaEnum>

AccountFlow AccountFlow::signingIn(QString code, bool retrying)
{
    AccountFlow flow(SigningIn);
    flow.m_code = std::move(code);
    flow.m_retrying = retrying;
    return flow;
}

AccountFlow AccountFlow::problem(QString message)
{
    AccountFlow flow(Problem);
    flow.m_message = std::move(message);
    return flow;
}

QString AccountFlow::name() const
{
    QString key = QString::fromLatin1(QMetaEnum::fromType<Case>().valueToKey(m_case));
    // Guards the index into the key; SigningIn comes out as "signingIn".
    if (!key.isEmpty())
        key[0] = key.at(0).toLower();
    return key;
}
