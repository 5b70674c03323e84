/*
 * Turns the state of an account model into the texts, button lists and visibility flags a page
 * binds to. Getters such as card() take a snapshot with state() and pass it to a static function
 * of the same name ending in For, which works without a model; notice() and macs() read the model
 * directly. The five account signals watched here are all forwarded as the one changed signal, so
 * the bindings are read again together. In the other direction, act() turns a button's action name
 * into a call on the model.
 */
#include "window/accountpresenter.h"

#include "platform/placewords.h"
#include "platform/settings.h"
#include "platform/starttask.h"
#include "window/announcements.h"
#include "window/windowlogging.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A button of a card: what it shows, whether it is the primary one, what it does, and its name
// for a screen reader (its title unless that is too vague to stand alone).
QVariantMap button(const QString &title, bool primary, const QString &action, const QString &name = {})
{
    // The keys are what the page reads from the map, and the action must be a name that act()
    // knows.
    return { { u"title"_s, title }, { u"primary"_s, primary }, { u"action"_s, action },
        { u"name"_s, name.isEmpty() ? title : name } };
}

} // namespace

AccountPresenter::AccountPresenter(QObject *parent) : QObject(parent) { }

void AccountPresenter::setAccount(AccountModel *account)
{
    if (m_account == account)
        return;
    // The handles are kept so that exactly these connections are undone. Without this, the
    // previous account would go on triggering changed.
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_account = account;
    if (account) {
        m_connections = {
            connect(account, &AccountModel::flowChanged, this, &AccountPresenter::changed),
            connect(account, &AccountModel::signedInChanged, this, &AccountPresenter::changed),
            connect(account, &AccountModel::checkingChanged, this, &AccountPresenter::changed),
            connect(account, &AccountModel::noticeChanged, this, &AccountPresenter::changed),
            connect(account, &AccountModel::infoChanged, this, &AccountPresenter::changed),
        };
    }
    // Both signals are needed: accountChanged covers the account property, while changed makes the
    // derived properties read the new account's state, or the defaults when it is null.
    Q_EMIT accountChanged();
    Q_EMIT changed();
}

AccountState AccountPresenter::state() const
{
    // The pointer is a QPointer, so this covers an account that was destroyed as well as one not
    // set.
    if (!m_account)
        return {};
    // The values are matched to the fields of AccountState by position, so their order must follow
    // the struct's.
    return { m_account->flow(), m_account->signedIn(), m_account->hasInfo(), m_account->checking(), m_account->email(),
        m_account->notice() };
}

QString AccountPresenter::subtitle() const
{
    return subtitleFor(state());
}
QString AccountPresenter::card() const
{
    return cardFor(state());
}
QString AccountPresenter::cardLabel() const
{
    return cardLabelFor(state());
}
QString AccountPresenter::heading() const
{
    return headingFor(state());
}
QString AccountPresenter::body() const
{
    return bodyFor(state());
}
QVariantList AccountPresenter::buttons() const
{
    return buttonsFor(state());
}
QString AccountPresenter::waitingText() const
{
    return waitingTextFor(state());
}
bool AccountPresenter::showsSignIn() const
{
    return showsSignInFor(state());
}
bool AccountPresenter::showsNotice() const
{
    return showsNoticeFor(state());
}
bool AccountPresenter::showsDetailsWait() const
{
    return showsDetailsWaitFor(state());
}
bool AccountPresenter::showsMacs() const
{
    return showsMacsFor(state());
}
bool AccountPresenter::showsLinks() const
{
    return showsLinksFor(state());
}
QString AccountPresenter::checkTitle() const
{
    return checkTitleFor(state());
}

QString AccountPresenter::codeText() const
{
    const AccountState s = state();
    return s.flow.kind() == AccountFlow::SigningIn ? displayCode(s.flow.code()) : QString();
}

QString AccountPresenter::notice() const
{
    return m_account ? m_account->noticeText() : QString();
}

QVariantList AccountPresenter::macs() const
{
    if (!m_account)
        return {};
    // The callback is used while macRows runs and is not kept, so the account checked above is
    // still the one it reads.
    return macRows(m_account->macs(), [this](const Mac &mac) { return m_account->lastSeen(mac); });
}

QString AccountPresenter::subtitleFor(const AccountState &state)
{
    const AccountFlow::Case flow = state.flow.kind();
    // A sign-in under way goes before the signed-in state, so the browser hint shows even if an
    // account is already signed in. While signing out, the e-mail address stays as long as
    // signedIn holds.
    if (flow == AccountFlow::SigningIn || flow == AccountFlow::Starting)
        return tr("Finish signing in with your browser.");
    if (state.signedIn)
        return state.email;
    return tr("Not signed in. Free products never need an account.");
}

QString AccountPresenter::cardFor(const AccountState &state)
{
    // The switch has no default, so a compiler that warns about unhandled enumerators can point
    // out a new kind. The return after it serves values outside the enumeration.
    switch (state.flow.kind()) {
    case AccountFlow::Idle: return u"resting"_s;
    case AccountFlow::Starting:
    case AccountFlow::SigningOut: return u"working"_s;
    case AccountFlow::SigningIn: return u"code"_s;
    case AccountFlow::Problem:
    case AccountFlow::Closed:
    case AccountFlow::CodeExpired:
    case AccountFlow::KeychainBlocked:
    case AccountFlow::SignOutFailed: return u"message"_s;
    }
    return u"resting"_s;
}

QString AccountPresenter::cardLabelFor(const AccountState &state)
{
    switch (state.flow.kind()) {
    case AccountFlow::SigningOut:
    case AccountFlow::SignOutFailed: return tr("Sign out");
    case AccountFlow::Idle:
    case AccountFlow::SigningIn: return {};
    // Covers Starting, Problem, Closed, CodeExpired and KeychainBlocked; a newly added kind would
    // be labelled as signing in too.
    default: return tr("Sign in");
    }
}

// For the five message kinds Announcements speaks this heading, a full stop and then the body, so
// a full stop at the end of a heading would be doubled.
QString AccountPresenter::headingFor(const AccountState &state)
{
    switch (state.flow.kind()) {
    case AccountFlow::Problem: return tr("Couldn't sign in");
    case AccountFlow::Closed: return tr("Signing in isn't open yet");
    case AccountFlow::CodeExpired: return tr("That code ran out");
    case AccountFlow::KeychainBlocked: return tr("Portal can't open your saved sign-in");
    case AccountFlow::SignOutFailed: return siteText(tr("Couldn't reach {site}"));
    case AccountFlow::SigningIn: return tr("Your browser is open");
    case AccountFlow::Idle: return tr("Sign in to your account");
    // Starting and SigningOut have no heading; their working card has its line from bodyFor.
    default: return {};
    }
}

QString AccountPresenter::bodyFor(const AccountState &state)
{
    switch (state.flow.kind()) {
    case AccountFlow::Starting: return siteText(tr("Contacting {site}…"));
    case AccountFlow::SigningOut: return tr("Signing out…");
    // The one text here that comes with the flow itself instead of being chosen by its kind.
    case AccountFlow::Problem: return state.flow.message();
    case AccountFlow::Closed:
        //: {site} is the service's host name; keep it as it is.
        return siteText(tr("{site} doesn't offer accounts just yet. Everything else in Portal keeps working, "
                           "and free products never need one."));
    case AccountFlow::CodeExpired: return tr("Codes last 10 minutes. Start again to get a new one.");
    case AccountFlow::KeychainBlocked: return PlaceWords::keychainBlocked();
    case AccountFlow::SignOutFailed: return PlaceWords::signOutNeedsNetwork();
    // Announcements speaks this sentence too, followed by the code spelt out, when a new code
    // arrives.
    case AccountFlow::SigningIn: return siteText(PlaceWords::confirmCodeHint());
    case AccountFlow::Idle:
        return tr("Signing in happens in your browser, with your e-mail address, Google or Discord. "
                  "There is no password to remember.");
    }
    return {};
}

QVariantList AccountPresenter::buttonsFor(const AccountState &state)
{
    // The order in the list is the order on the card, and each non-empty list starts with its one
    // primary button. The action names must match the comparisons in act(), where a misspelt one
    // would silently do nothing.
    switch (state.flow.kind()) {
    case AccountFlow::Problem:
    case AccountFlow::CodeExpired:
        return { button(tr("Try again"), true, u"startSignIn"_s),
            button(tr("Cancel"), false, u"cancelFlow"_s, tr("Cancel signing in")) };
    case AccountFlow::Closed: return { button(tr("OK"), true, u"cancelFlow"_s) };
    // Trying again reads the saved sign-in once more, while the second button begins a new sign-in
    // through the browser.
    case AccountFlow::KeychainBlocked:
        return { button(tr("Try again"), true, u"retryKeychain"_s),
            button(tr("Sign in again"), false, u"startSignIn"_s) };
    // Cancel runs the same cancelFlow as on the sign-in cards, so a separate spoken name tells a
    // screen reader user what is being cancelled.
    case AccountFlow::SignOutFailed:
        return { button(tr("Try again"), true, u"signOut"_s), button(tr("Sign out anyway"), false, u"signOutAnyway"_s),
            button(tr("Cancel"), false, u"cancelFlow"_s, tr("Cancel signing out")) };
    case AccountFlow::SigningIn:
        return { button(siteText(tr("Open {site}/device")), true, u"openDevice"_s),
            button(tr("Cancel"), false, u"cancelFlow"_s, tr("Cancel signing in")) };
    case AccountFlow::Idle:
        // When signed in, the resting page has no card button; the details wait or the list of
        // Macs takes its place.
        return state.signedIn ? QVariantList() : QVariantList { button(tr("Sign in"), true, u"startSignIn"_s) };
    default: return {};
    }
}

QString AccountPresenter::waitingTextFor(const AccountState &state)
{
    if (state.flow.retrying())
        return siteText(tr("Can't reach {site}. Still trying…"));
    return tr("Waiting for you…");
}

bool AccountPresenter::showsSignInFor(const AccountState &state)
{
    // With an idle flow exactly one of three holds: this one when signed out, showsDetailsWaitFor
    // when signed in without info, showsMacsFor when signed in with info. During any other flow
    // all three are false and the flow's card stands alone.
    return state.flow.kind() == AccountFlow::Idle && !state.signedIn;
}

bool AccountPresenter::showsNoticeFor(const AccountState &state)
{
    // A notice belongs to the sign-in card, so one that is still set stays hidden while a flow
    // runs or once signed in.
    return showsSignInFor(state) && state.notice.has_value();
}

bool AccountPresenter::showsDetailsWaitFor(const AccountState &state)
{
    return state.flow.kind() == AccountFlow::Idle && state.signedIn && !state.hasInfo;
}

bool AccountPresenter::showsMacsFor(const AccountState &state)
{
    return state.flow.kind() == AccountFlow::Idle && state.signedIn && state.hasInfo;
}

bool AccountPresenter::showsLinksFor(const AccountState &state)
{
    // Does not wait for the info, so the links are there beside the details wait as well as beside
    // the Macs.
    return state.flow.kind() == AccountFlow::Idle && state.signedIn;
}

QString AccountPresenter::checkTitleFor(const AccountState &state)
{
    return state.checking ? tr("Checking…") : tr("Check again");
}

QString AccountPresenter::checkNameFor(const AccountState &state)
{
    //: The account page's "Check again" as a screen reader names it, apart from the catalog's.
    return state.checking ? tr("Checking the account…") : tr("Check the account again");
}

QString AccountPresenter::checkName() const
{
    return checkNameFor(state());
}

QString AccountPresenter::codeName() const
{
    // One snapshot serves both the test and the code. Outside SigningIn the name is empty, as
    // codeText() is.
    const AccountState s = state();
    //: %1 is the sign-in code spelt out: "W D J B, M J H T".
    return s.flow.kind() == AccountFlow::SigningIn ? tr("Code %1").arg(Announcements::spokenCode(s.flow.code()))
                                                   : QString();
}

QVariantList AccountPresenter::macRows(const QList<Mac> &macs, const std::function<QString(const Mac &)> &lastSeen)
{
    QVariantList list;
    for (const Mac &mac : macs) {
        // The lastSeen text is worked out now and stored as a plain string, so it stays as it is
        // until the rows are built again.
        list.append(QVariantMap {
            { u"id"_s, mac.id },
            { u"name"_s, mac.name },
            { u"lastSeen"_s, lastSeen(mac) },
            { u"removable"_s, !mac.isThis },
        });
    }
    return list;
}

QString AccountPresenter::displayCode(const QString &code)
{
    // Works on a copy because replace() changes the string in place: "WDJB-MJHT" is shown as "WDJB
    // MJHT", while the flow keeps its dash.
    return QString(code).replace(u'-', u' ');
}

QString AccountPresenter::openDeviceTitle() const
{
    // The same source text as the button in buttonsFor, so the two share one translation and
    // should be changed together.
    return siteText(tr("Open {site}/device"));
}

QString AccountPresenter::macsTitle()
{
    return PlaceWords::yourComputers();
}

QString AccountPresenter::removeTitle() const
{
    return siteText(tr("Remove on {site}"));
}

void AccountPresenter::act(const QString &action)
{
    if (!m_account)
        return;
    // Names are compared exactly, including case. The refresh and sign-out calls are handed to
    // Tasks::start with a label and the window's logging category; the others are called directly.
    // "refresh" and "openAccount" appear in none of the lists from buttonsFor.
    if (action == u"startSignIn")
        m_account->startSignIn();
    else if (action == u"cancelFlow")
        m_account->cancelFlow();
    else if (action == u"retryKeychain")
        m_account->retryKeychain();
    else if (action == u"refresh")
        Tasks::start(m_account->refresh(), u"The account refresh"_s, lcWindow);
    else if (action == u"signOut")
        Tasks::start(m_account->signOut(), u"Signing out"_s, lcWindow);
    else if (action == u"signOutAnyway")
        Tasks::start(m_account->signOutAnyway(), u"Signing out here"_s, lcWindow);
    else if (action == u"openDevice" && m_account->flow().kind() == AccountFlow::SigningIn)
        m_account->openSite(u"/device?code="_s + m_account->flow().code());
    else if (action == u"openAccount")
        m_account->openSite(u"/account"_s);
}
