#include "account/portallink.h"

#include "account/accountmodel.h"

using namespace Qt::Literals::StringLiterals;

std::optional<PortalLink> PortalLink::fromUrl(const QUrl &url)
{
    if (url.scheme() != u"tavuri-portal"_s)
        return std::nullopt;
    const QString host = url.host().toLower();
    if (host == u"signin"_s)
        return PortalLink { Kind::SignIn };
    if (host == u"refresh"_s)
        return PortalLink { Kind::Refresh };
    return std::nullopt;
}

PortalLinks &PortalLinks::process()
{
    static PortalLinks links;
    return links;
}

void PortalLinks::receive(const QList<QUrl> &urls)
{
    for (const QUrl &url : urls) {
        const auto link = PortalLink::fromUrl(url);
        if (!link)
            continue;
        m_pending.append(*link);
        Q_EMIT arrived();
    }
}

std::optional<PortalLink> PortalLinks::takeFirst()
{
    if (m_pending.isEmpty())
        return std::nullopt;
    return m_pending.takeFirst();
}

void PortalLinks::setTargetOnce(AccountModel *account)
{
    if (!m_target)
        m_target = account;
}

AccountModel *PortalLinks::target() const
{
    return m_target;
}
