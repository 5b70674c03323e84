#include "window/announcements.h"

#include "window/accountpresenter.h"
#include "window/follow.h"
#include "window/updatespresenter.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

Announcements::Announcements(QObject *parent) : QObject(parent)
{
    // The end of a run is known one turn of the event loop after the last operation ended: the
    // next operation of "Update all" starts within the same turn.
    m_idleCheck.setSingleShot(true);
    m_idleCheck.setInterval(0);
    connect(&m_idleCheck, &QTimer::timeout, this, &Announcements::runEnded);
}

void Announcements::setLauncher(Launcher *launcher)
{
    if (m_launcher == launcher)
        return;
    if (m_launcher)
        disconnect(m_launcher, nullptr, this, nullptr);
    m_launcher = launcher;
    m_messages.clear();
    m_errors.clear();
    m_run.clear();
    if (launcher) {
        // What is there already was said before, or belongs to an earlier window.
        m_messages = launcher->messages();
        m_errors = launcher->errors();
        connect(launcher, &Launcher::messagesChanged, this, [this] { sayChanged(m_messages, m_launcher->messages()); });
        connect(launcher, &Launcher::errorsChanged, this, [this] { sayChanged(m_errors, m_launcher->errors()); });
        connect(launcher, &Launcher::operationsChanged, this, &Announcements::operationsChanged);
    }
    Q_EMIT launcherChanged();
}

void Announcements::setNavigation(Navigation *navigation)
{
    if (!follow(m_navigation, navigation, this, { &Navigation::tabChanged }, &Announcements::tabChanged))
        return;
    Q_EMIT navigationChanged();
}

void Announcements::setAccount(AccountModel *account)
{
    if (m_account == account)
        return;
    if (m_account)
        disconnect(m_account, nullptr, this, nullptr);
    m_account = account;
    if (account) {
        m_flow = account->flow().kind();
        m_code = account->flow().code();
        m_signedIn = account->signedIn();
        connect(account, &AccountModel::flowChanged, this, &Announcements::flowChanged);
        connect(account, &AccountModel::signedInChanged, this, &Announcements::signedInChanged);
    }
    Q_EMIT accountChanged();
}

QString Announcements::spokenCode(const QString &code)
{
    QStringList groups;
    for (const QString &group : code.split(u'-', Qt::SkipEmptyParts)) {
        QStringList characters;
        for (const QChar c : group)
            characters.append(QString(c));
        groups.append(characters.join(u' '));
    }
    return groups.join(u", "_s);
}

QString Announcements::pageText(Tab tab, const QString &subtitle)
{
    if (subtitle.isEmpty())
        return Tabs::text(tab);
    //: Said when a page comes forward: %1 is its name ("Products"), %2 its subtitle.
    return tr("%1. %2").arg(Tabs::text(tab), subtitle);
}

void Announcements::sayChanged(QMap<QString, QString> &before, const QMap<QString, QString> &now)
{
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        const auto was = before.constFind(it.key());
        if (was == before.cend() || was.value() != it.value())
            Q_EMIT announce(it.value());
    }
    before = now;
}

void Announcements::operationsChanged()
{
    if (m_launcher->busy()) {
        m_idleCheck.stop();
        for (auto it = m_launcher->ops().cbegin(); it != m_launcher->ops().cend(); ++it)
            m_run.insert(it.key());
    } else {
        m_idleCheck.start();
    }
}

void Announcements::runEnded()
{
    if (m_launcher && !m_launcher->busy() && m_run.size() > 1)
        Q_EMIT announce(subtitle(Tab::Updates));
    m_run.clear();
}

QString Announcements::subtitle(Tab tab) const
{
    switch (tab) {
    case Tab::Updates:
        if (!m_launcher)
            return {};
        return UpdatesPresenter::subtitleFor(m_launcher->loaded(), m_launcher->updatesCount());
    // The pages' own subtitles, in the words (and the translation) they show.
    case Tab::Products: return QCoreApplication::translate("ProductsView", "Plugins for Adobe Premiere Pro.");
    case Tab::Activity:
        return QCoreApplication::translate("ActivityView", "What you've installed, updated and removed here.");
    case Tab::Account:
        if (!m_account)
            return {};
        return AccountPresenter::subtitleFor({ m_account->flow(), m_account->signedIn(), m_account->hasInfo(),
            m_account->checking(), m_account->email(), m_account->notice() });
    }
    return {};
}

void Announcements::tabChanged()
{
    const Tab tab = m_navigation->tab();
    Q_EMIT announce(pageText(tab, subtitle(tab)));
}

void Announcements::flowChanged()
{
    const AccountFlow flow = m_account->flow();
    const AccountFlow::Case was = m_flow;
    m_flow = flow.kind();
    const AccountState state { flow, m_account->signedIn(), m_account->hasInfo(), m_account->checking(),
        m_account->email(), m_account->notice() };
    switch (flow.kind()) {
    case AccountFlow::SigningIn:
        m_signingIn = true;
        // The code once, when it is new; not again when the connection comes and goes.
        if (flow.code() != m_code)
            //: Said when the sign-in code shows: %1 is the card's sentence, %2 the code spelt out.
            Q_EMIT announce(tr("%1 %2").arg(AccountPresenter::bodyFor(state), spokenCode(flow.code())));
        break;
    case AccountFlow::Problem:
    case AccountFlow::Closed:
    case AccountFlow::CodeExpired:
    case AccountFlow::KeychainBlocked:
    case AccountFlow::SignOutFailed:
        if (flow.kind() != was)
            //: Said when the account shows a card of something gone wrong: its heading, then its text.
            Q_EMIT announce(tr("%1. %2", "account card")
                                .arg(AccountPresenter::headingFor(state), AccountPresenter::bodyFor(state)));
        break;
    default: break;
    }
    m_code = flow.code();
}

void Announcements::signedInChanged()
{
    const bool signedIn = m_account->signedIn();
    if (signedIn == m_signedIn)
        return;
    m_signedIn = signedIn;
    if (signedIn) {
        // A saved sign-in restored at launch is no outcome of anything done here.
        if (std::exchange(m_signingIn, false))
            Q_EMIT announce(tr("Signed in."));
        return;
    }
    // Signed out: the notice that says why, when there is one, else the page's subtitle.
    const QString notice = m_account->noticeText();
    Q_EMIT announce(!notice.isEmpty() ? notice : AccountPresenter::subtitleFor({}));
}
