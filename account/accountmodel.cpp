// The account session: restoring the sign-in at launch, keeping the details fresh, signing out.
#include "account/accountmodel.h"

#include "account/logging.h"
#include "account/plusapi.h"
#include "catalog/formatting.h"
#include "platform/activation.h"
#include "platform/placewords.h"
#include "platform/settings.h"
#include "platform/starttask.h"

#include <QCoroFuture>
#include <QPointer>
#include <QtConcurrent>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The loop wakes this often just to test refreshDue(), so a refresh that falls due starts up to a
// minute late.
constexpr auto kLoopTick = 60s;
constexpr qint64 kStaleSeconds = 86'400;   // details older than a day are refreshed
constexpr qint64 kRetrySeconds = 900;      // after a failed attempt, not before 15 minutes
constexpr qint64 kActivationSeconds = 120; // activation refreshes at most every 2 minutes
constexpr qint64 kJustNowSeconds = 120;

} // namespace

AccountModel::AccountModel(KeychainStore &keychain, Clock &clock, QObject *parent)
    : QObject(parent), m_keychain(keychain), m_clock(clock), m_opener(Site::desktopOpener())
{ }

AccountModel::~AccountModel()
{
    // Tasks still suspended see their tokens cancelled and end without touching the model.
    cancelTask(m_signIn);
    cancelTask(m_loop);
}

void AccountModel::cancelTask(std::optional<CancelToken> &slot)
{
    if (!slot)
        return;
    // The token is copied out because reset() destroys the one in the slot, and the copy still has
    // to be cancelled afterwards.
    const CancelToken token = *slot;
    slot.reset();
    token.cancel();
}

void AccountModel::setOpener(Site::Opener opener)
{
    m_opener = std::move(opener);
}

QString AccountModel::email() const
{
    return m_info ? m_info->email : QString();
}

QList<Mac> AccountModel::macs() const
{
    return m_info ? m_info->macs : QList<Mac>();
}

QVariantList AccountModel::macList() const
{
    QVariantList list;
    for (const Mac &mac : macs())
        list.append(QVariantMap { { u"id"_s, mac.id }, { u"name"_s, mac.name }, { u"isThis"_s, mac.isThis } });
    return list;
}

void AccountModel::openSite(const QString &path) const
{
    Site::open(path, m_opener);
}

QString AccountModel::lastSeenOf(const QString &macId) const
{
    for (const Mac &mac : macs()) {
        if (mac.id == macId)
            return lastSeen(mac);
    }
    return {};
}

QString AccountModel::lastSeen(const Mac &mac) const
{
    if (mac.isThis)
        return PlaceWords::thisComputer();
    if (!mac.lastSeen)
        return tr("Not seen yet");
    // A time ahead of this clock gives a negative age and reads as just now, as does 119 s; 120 s
    // goes on to relativeTime().
    const qint64 age = m_clock.now().toSecsSinceEpoch() - *mac.lastSeen;
    if (age < kJustNowSeconds)
        return tr("Last seen just now");
    //: %1 is how long ago, such as "3 hours ago".
    return tr("Last seen %1").arg(relativeTime(age, RelativeStyle::Numeric));
}

QCoro::Task<> AccountModel::start()
{
    // Calling start() again replaces the activation connection instead of adding a second one,
    // which would start two refreshes per activation.
    disconnect(m_observer);
    // The connection ends with the model, so a late activation reaches nothing.
    m_observer = Activation::onActive(
        this, [this] { Tasks::start(becameActive(), u"account refresh on activation"_s, lcAccount); });
    m_store = PlusStore::load();
    // Without a recorded device the keychain is not read, so launching while signed out raises no
    // unlock prompt from here.
    if (!m_store.deviceID)
        co_return;
    QCoro::Task<> restoring = restoreSession();
    co_await std::move(restoring);
}

QCoro::Task<> AccountModel::handle(PortalLink link)
{
    if (m_signedIn) {
        QCoro::Task<> refreshing = refresh();
        co_await std::move(refreshing);
        co_return;
    }
    // Signed out, a refresh link has no credential to work with; the flows below matter to a
    // sign-in link alone.
    if (link.kind == PortalLink::Kind::Refresh)
        co_return;
    switch (m_flow.kind()) {
    case AccountFlow::SigningIn:
    case AccountFlow::Starting:
    case AccountFlow::KeychainBlocked:
    case AccountFlow::SigningOut: co_return;
    case AccountFlow::Idle:
    case AccountFlow::Closed:
    case AccountFlow::CodeExpired:
    case AccountFlow::SignOutFailed:
    case AccountFlow::Problem: startSignIn(); co_return;
    }
}

// Reads the saved sign-in and acts on three outcomes. A refusal keeps the stored state and shows
// KeychainBlocked, from which retryKeychain() runs this again. A missing or undecodable item goes
// to forget(), which clears the local state. A found one signs in with the stored details first
// and then refreshes them.
QCoro::Task<> AccountModel::restoreSession()
{
    QPointer<AccountModel> self(this);
    // The worker captures the store's address, not the model, because the model may be destroyed
    // while the keyring waits for the user. That is also why self is tested after the wait.
    QFuture<Loaded> loading = QtConcurrent::run([store = &m_keychain] { return store->load(); });
    const Loaded loaded = co_await loading;
    if (!self)
        co_return;
    switch (loaded.kind) {
    case Loaded::Denied:
        qCInfo(lcAccount) << "the keychain refused the saved sign-in, code" << loaded.code;
        setFlow(AccountFlow::keychainBlocked());
        co_return;
    case Loaded::None: {
        QCoro::Task<> forgetting = forget(PlaceWords::removedFromKeychain());
        co_await std::move(forgetting);
        co_return;
    }
    case Loaded::Found: break;
    }
    const std::optional<Secret> secret = Secret::decode(loaded.data);
    if (!secret) {
        QCoro::Task<> forgetting = forget(tr("Portal signed you out because the saved sign-in couldn't be read."));
        co_await std::move(forgetting);
        co_return;
    }
    // Both values are set before signedIn is published and before refresh(), which returns at once
    // when either is missing.
    m_credential = secret->credential;
    m_deviceID = secret->deviceID;
    setSignedIn(true);
    // A successful retry clears the blocked flow; a flow of another kind is left as it is.
    if (m_flow.kind() == AccountFlow::KeychainBlocked)
        setFlow(AccountFlow::idle());
    // The stored details show while the refresh runs, and they stay if it cannot reach the
    // service.
    setInfo(m_store.info);
    startLoop();
    QCoro::Task<> refreshing = refresh();
    co_await std::move(refreshing);
}

void AccountModel::retryKeychain()
{
    Tasks::start(restoreSession(), u"keychain retry"_s, lcAccount);
}

QCoro::Task<> AccountModel::becameActive()
{
    if (!m_signedIn)
        co_return;
    // The last attempt counts whether or not it succeeded. At exactly 120,000 ms this still
    // returns; at 120,001 ms it refreshes.
    if (m_lastAttempt && m_lastAttempt->msecsTo(m_clock.now()) <= kActivationSeconds * 1000)
        co_return;
    QCoro::Task<> refreshing = refresh();
    co_await std::move(refreshing);
}

// Both conditions must hold, and a missing time counts as long ago. With details 90,000 s old and
// the last attempt 600 s ago, stale is true but retry is false; once that attempt is more than 900
// s old, a refresh is due.
bool AccountModel::refreshDue() const
{
    const bool stale = !m_store.lastRefresh || nowSeconds() - *m_store.lastRefresh > kStaleSeconds;
    const bool retry = !m_lastAttempt || m_lastAttempt->msecsTo(m_clock.now()) > kRetrySeconds * 1000;
    return stale && retry;
}

void AccountModel::startLoop()
{
    // Ends an earlier loop, so that a repeated restore does not leave two running.
    cancelTask(m_loop);
    CancelToken token;
    // The slot and the loop hold the same token, so cancelling through the slot stops the loop.
    m_loop = token;
    Tasks::start(refreshLoop(token), u"periodic account refresh"_s, lcAccount);
}

QCoro::Task<> AccountModel::refreshLoop(CancelToken token)
{
    // Runs on without an owner: it reaches the model, and its clock, only while the model lives,
    // and the model's end cancels the token, which ends the sleep at once.
    QPointer<AccountModel> self(this);
    while (self && !token.isCancelled()) {
        // Sleeping comes first because restoreSession() does its own refresh right after starting
        // the loop.
        QCoro::Task<> sleeping = m_clock.sleep(kLoopTick, token);
        co_await std::move(sleeping);
        // Everything is tested again here, since the model may have gone or forget() may have run
        // during the sleep.
        if (self && !token.isCancelled() && m_signedIn && refreshDue()) {
            // A 401 in this refresh makes forget() cancel this loop's own token, and the while
            // condition then ends the loop.
            QCoro::Task<> refreshing = refresh();
            co_await std::move(refreshing);
        }
    }
}

// Fetches the details and sorts the answer. A 200 that decodes replaces and saves them, a 401 ends
// the sign-in here, and anything else, a 200 that does not decode included, marks the model
// offline and keeps the old details.
QCoro::Task<> AccountModel::refresh()
{
    if (!m_credential || !m_deviceID || m_checking)
        co_return;
    QPointer<AccountModel> self(this);
    // This copy is compared with m_credential after the wait to tell whether the sign-in has
    // changed meanwhile.
    const QString credential = *m_credential;
    setChecking(true);
    // Set before sending, so that failed attempts also hold back refreshDue() and becameActive().
    m_lastAttempt = m_clock.now();
    QCoro::Task<Reply> sending = PlusAPI::send(u"/api/portal/account"_s, false, std::nullopt, credential);
    const Reply reply = co_await std::move(sending);
    if (!self)
        co_return;
    // A sign-out or a new sign-in while the request ran makes its answer stale.
    if (m_credential != credential) {
        setChecking(false);
        co_return;
    }
    if (reply.is(200)) {
        if (std::optional<AccountInfo> info = PlusAPI::decode<AccountInfo>(reply.body)) {
            // Copied into the store first, because setInfo() below takes the value by move.
            m_store.info = info;
            m_store.lastRefresh = nowSeconds();
            setInfo(std::move(info));
            setOffline(false);
            m_store.save();
        } else {
            setOffline(true);
        }
    } else if (reply.is(401)) {
        QCoro::Task<> forgetting = forget(PlaceWords::removedFromAccount());
        co_await std::move(forgetting);
        if (!self)
            co_return;
    } else {
        setOffline(true);
    }
    setChecking(false);
}

// Signs out locally without asking the service. The tasks, the credential and signedIn are cleared
// before the first suspension, so a refresh() started while the keychain item is being removed
// returns at once. Callers that go on afterwards must check that the model still lives.
QCoro::Task<> AccountModel::forget(std::optional<QString> notice)
{
    QPointer<AccountModel> self(this);
    if (m_signIn) {
        // The slot is empty before the signal goes out, so its receivers see signInRunning() as
        // false.
        cancelTask(m_signIn);
        Q_EMIT signInEnded();
    }
    cancelTask(m_loop);
    m_credential.reset();
    m_deviceID.reset();
    setSignedIn(false);
    QCoro::Task<> removing = removeSecret();
    co_await std::move(removing);
    if (!self)
        co_return;
    // If the model ends during the removal, this part is skipped and the state file keeps its
    // device. The next launch then looks in the keychain, and when the item is gone it comes back
    // here with a notice.
    setInfo(std::nullopt);
    setOffline(false);
    m_store = PlusStore {};
    m_store.save();
    setFlow(AccountFlow::idle());
    setNotice(std::move(notice));
}

QCoro::Task<> AccountModel::removeSecret()
{
    // The keychain outlives the model, so the work may finish after the model has gone.
    QFuture<void> removing = QtConcurrent::run([store = &m_keychain] { store->remove(); });
    co_await removing;
}

QCoro::Task<> AccountModel::signOut()
{
    if (!m_credential)
        co_return;
    QPointer<AccountModel> self(this);
    setFlow(AccountFlow::signingOut());
    QCoro::Task<Reply> sending = PlusAPI::send(u"/api/device/leave"_s, true, std::nullopt, *m_credential);
    const Reply reply = co_await std::move(sending);
    if (!self)
        co_return;
    // Any HTTP status but 503 counts as signed out, 401 and 500 included. After a 503 or no answer
    // the credential stays, so signing out can be tried again or forced with signOutAnyway().
    if (reply.isHttp() && reply.status != 503) {
        QCoro::Task<> forgetting = forget(std::nullopt);
        co_await std::move(forgetting);
    } else {
        setFlow(AccountFlow::signOutFailed());
    }
}

QCoro::Task<> AccountModel::signOutAnyway()
{
    QCoro::Task<> forgetting = forget(siteText(PlaceWords::signedOutHere()));
    co_await std::move(forgetting);
}

void AccountModel::startRefresh()
{
    Tasks::start(refresh(), u"account refresh"_s, lcAccount);
}

void AccountModel::startSignOut()
{
    Tasks::start(signOut(), u"sign-out"_s, lcAccount);
}

void AccountModel::startSignOutAnyway()
{
    Tasks::start(signOutAnyway(), u"sign-out"_s, lcAccount);
}

// Keeps the fraction: 1,500 ms gives 1.5.
double AccountModel::nowSeconds() const
{
    return static_cast<double>(m_clock.now().toMSecsSinceEpoch()) / 1000.0;
}

// Like the setters below, stores the value before emitting, so that receivers read the new one,
// and stays silent when nothing changed. Equality covers the payload, so a SigningIn flow with a
// new code is still announced.
void AccountModel::setFlow(AccountFlow flow)
{
    if (m_flow == flow)
        return;
    m_flow = std::move(flow);
    Q_EMIT flowChanged();
}

void AccountModel::setSignedIn(bool signedIn)
{
    if (m_signedIn == signedIn)
        return;
    m_signedIn = signedIn;
    Q_EMIT signedInChanged();
}

void AccountModel::setChecking(bool checking)
{
    if (m_checking == checking)
        return;
    m_checking = checking;
    Q_EMIT checkingChanged();
}

void AccountModel::setOffline(bool offline)
{
    if (m_offline == offline)
        return;
    m_offline = offline;
    Q_EMIT offlineChanged();
}

void AccountModel::setNotice(std::optional<QString> notice)
{
    if (m_notice == notice)
        return;
    m_notice = std::move(notice);
    Q_EMIT noticeChanged();
}

void AccountModel::setInfo(std::optional<AccountInfo> info)
{
    if (m_info == info)
        return;
    m_info = std::move(info);
    Q_EMIT infoChanged();
}
