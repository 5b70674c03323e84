// The device sign-in: a code from the service, confirmed in the browser, polled until the
// service hands over this Mac's credential, which goes to the keychain.
#include "account/accountmodel.h"

#include "account/logging.h"
#include "account/plusapi.h"
#include "platform/machinename.h"
#include "platform/placewords.h"
#include "platform/settings.h"
#include "platform/starttask.h"

#include <QCoroFuture>
#include <QPointer>
#include <QtConcurrent>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr qint64 kShortestWait = 2; // seconds between polls, at least
constexpr qint64 kSlowDownStep = 5; // seconds added to the wait for every 429
// Waits beyond a day are not told apart.
constexpr qint64 kLongestWait = 86'400;

// Gives back the place the service has just made for this Mac, whatever it answers: a sign-in
// that cannot be kept here must not hold a place on the account.
QCoro::Task<> leaveService(QString credential)
{
    QCoro::Task<Reply> leaving = PlusAPI::send(u"/api/device/leave"_s, true, std::nullopt, credential);
    const Reply ignored = co_await std::move(leaving);
    Q_UNUSED(ignored);
}

} // namespace

void AccountModel::startSignIn()
{
    cancelTask(m_signIn);
    setNotice(std::nullopt);
    setFlow(AccountFlow::starting());
    CancelToken token;
    m_signIn = token;
    Tasks::start(signInTask(token), u"sign-in"_s, lcAccount);
}

void AccountModel::cancelFlow()
{
    if (m_signIn) {
        cancelTask(m_signIn);
        Q_EMIT signInEnded();
    }
    setFlow(AccountFlow::idle());
}

QCoro::Task<> AccountModel::signInTask(CancelToken token)
{
    QPointer<AccountModel> self(this);
    QCoro::Task<> running = runSignIn(token);
    co_await std::move(running);
    if (self && m_signIn && *m_signIn == token) {
        m_signIn.reset();
        Q_EMIT signInEnded();
    }
}

QCoro::Task<> AccountModel::runSignIn(CancelToken token)
{
    QPointer<AccountModel> self(this);
    // A keychain item that no readable account state names was left by a sign-in whose state
    // was lost (a full disk, a crash): it is deleted unread, so that a stale credential never
    // stands in for the one this sign-in brings.
    if (!m_signedIn && !m_credential && !PlusStore::load().deviceID) {
        QCoro::Task<> removing = removeSecret();
        co_await std::move(removing);
        if (!self || token.isCancelled())
            co_return;
    }
    const QJsonObject body { { u"name"_s, MachineName::current() } };
    QCoro::Task<Reply> sending = PlusAPI::send(u"/api/device/start"_s, true, body, std::nullopt, token);
    const Reply reply = co_await std::move(sending);
    if (token.isCancelled())
        co_return;
    if (reply.is(200)) {
        const std::optional<DeviceStart> start = PlusAPI::decode<DeviceStart>(reply.body);
        if (!start) {
            setFlow(AccountFlow::problem(
                siteText(tr("{site} sent something Portal couldn't read. Try again in a moment."))));
            co_return;
        }
        // The page is known before the code shows, so that both can be shown together.
        const std::optional<QUrl> page = confirmationPage(*start);
        if (m_verificationUrl != page.value_or(QUrl())) {
            m_verificationUrl = page.value_or(QUrl());
            Q_EMIT verificationUrlChanged();
        }
        setFlow(AccountFlow::signingIn(start->userCode, false));
        if (page && m_opener)
            m_opener(*page);
        QCoro::Task<> polling = poll(*start, token);
        co_await std::move(polling);
    } else if (reply.is(404)) {
        setFlow(AccountFlow::closed());
    } else if (reply.isHttp()) {
        setFlow(AccountFlow::problem(
            siteText(tr("{site} couldn't start sign-in (error %1). Try again in a moment.").arg(reply.status))));
    } else {
        setFlow(
            AccountFlow::problem(siteText(tr("Can't reach {site}. Check your internet connection and try again."))));
    }
}

// The service's confirmation page, but only an address on the service's own site; any other
// one is replaced by the service's own page for the code.
std::optional<QUrl> AccountModel::confirmationPage(const DeviceStart &start)
{
    if (std::optional<QUrl> own = Site::ownURL(start.verificationUriComplete))
        return own;
    return Site::url(QString(u"/device?code="_s + start.userCode));
}

QCoro::Task<> AccountModel::poll(DeviceStart start, CancelToken token)
{
    const QDateTime deadline = m_clock.now().addSecs(start.expiresIn);
    if (token.isCancelled())
        co_return;
    qint64 wait = std::clamp(start.interval, kShortestWait, kLongestWait);
    const QJsonObject body { { u"device_code"_s, start.deviceCode } };
    while (true) {
        QCoro::Task<> sleeping = m_clock.sleep(std::chrono::seconds(wait), token);
        co_await std::move(sleeping);
        if (token.isCancelled())
            co_return;
        if (m_clock.now() > deadline) {
            setFlow(AccountFlow::codeExpired());
            co_return;
        }
        QCoro::Task<Reply> sending = PlusAPI::send(u"/api/device/token"_s, true, body, std::nullopt, token);
        const Reply reply = co_await std::move(sending);
        // Whoever cancelled has set the flow already.
        if (token.isCancelled())
            co_return;
        if (reply.is(200)) {
            if (const std::optional<DeviceToken> confirmed = PlusAPI::decode<DeviceToken>(reply.body)) {
                QCoro::Task<> finishing = finishSignIn(*confirmed);
                co_await std::move(finishing);
            } else {
                setFlow(AccountFlow::problem(siteText(tr("{site} sent something Portal couldn't read. Try again."))));
            }
            co_return;
        }
        if (reply.is(202)) {
            setFlow(AccountFlow::signingIn(start.userCode, false));
        } else if (reply.is(404)) {
            setFlow(AccountFlow::closed());
            co_return;
        } else if (reply.is(410)) {
            setFlow(AccountFlow::codeExpired());
            co_return;
        } else if (reply.is(429)) {
            wait = std::min(wait + kSlowDownStep, kLongestWait);
        } else {
            setFlow(AccountFlow::signingIn(start.userCode, true));
        }
        if (token.isCancelled())
            co_return;
    }
}

QCoro::Task<> AccountModel::finishSignIn(DeviceToken token)
{
    QPointer<AccountModel> self(this);
    const QByteArray secret = Secret { token.credential, token.deviceId }.encode();
    QFuture<bool> saving = QtConcurrent::run([store = &m_keychain, secret] { return store->save(secret); });
    const bool saved = co_await saving;
    if (!self)
        co_return;
    if (!saved) {
        QCoro::Task<> leaving = leaveService(token.credential);
        co_await std::move(leaving);
        if (!self)
            co_return;
        setFlow(AccountFlow::problem(PlaceWords::keychainWriteRefused()));
        co_return;
    }
    // The state file is what restores the sign-in at the next launch: a sign-in whose state
    // cannot be written would be lost then, with its credential left in the keychain and its
    // place on the account taken. It fails now instead, and gives both back.
    PlusStore store { .deviceID = token.deviceId, .info = std::nullopt, .lastRefresh = std::nullopt };
    if (const std::optional<QString> problem = store.save()) {
        QCoro::Task<> removing = removeSecret();
        co_await std::move(removing);
        if (!self)
            co_return;
        QCoro::Task<> leaving = leaveService(token.credential);
        co_await std::move(leaving);
        if (!self)
            co_return;
        setFlow(AccountFlow::problem(PlaceWords::stateWriteFailed().arg(*problem)));
        co_return;
    }
    m_credential = token.credential;
    m_deviceID = token.deviceId;
    setSignedIn(true);
    m_store = std::move(store);
    setInfo(std::nullopt);
    setOffline(false);
    setNotice(std::nullopt);
    setFlow(AccountFlow::idle());
    startLoop();
    QCoro::Task<> refreshing = refresh();
    co_await std::move(refreshing);
}
