/*
 * Sets up the world the window tests run in: a local HTTP server that plays the catalog, sign-in,
 * account and download services, and the launcher, account model and controller built on top of
 * it. Requests pass through one handler, which answers at once or parks the socket in a list.
 * releaseHeld() answers what was parked, and the destructor uses it to let running work finish
 * before the models go. The virtual clock is shared by all three models.
 */
#include "windowworld.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

// "mac-1" must agree in three places: `this_mac`, the entry marked `this`, and the device id
// handed out by the token reply.
QByteArray accountReply()
{
    const QJsonArray macs { QJsonObject { { u"id"_s, u"mac-1"_s }, { u"name"_s, u"Edit Bay"_s }, { u"this"_s, true } },
        QJsonObject { { u"id"_s, u"mac-2"_s }, { u"name"_s, u"Studio iMac"_s }, { u"this"_s, false } } };
    return QJsonDocument(
        QJsonObject { { u"email"_s, u"dana@example.com"_s }, { u"this_mac"_s, u"mac-1"_s }, { u"macs"_s, macs } })
        .toJson();
}

} // namespace

WindowWorld::WindowWorld(const QString &systemRoot, KeychainStore *keychainStore)
    : env(QUrl(u"http://127.0.0.1:9"_s), systemRoot)
{
    m_apps = defaultApps();
    server.setHandler([this](QTcpSocket *socket, const RecordingHttpServer::Request &request) {
        if (request.path == "/apps/catalog.json") {
            if (holdCatalog) {
                m_heldCatalog.append(socket);
                return;
            }
            // The list is read when the reply is written, so setApps() also affects catalog
            // requests that are still held.
            RecordingHttpServer::reply(socket, 200, QJsonDocument(QJsonObject { { u"apps"_s, m_apps } }).toJson());
            return;
        }
        if (request.path == "/api/device/start") {
            // The confirmation link is built from the server's own address, so it leads back to
            // this server.
            const QString base = server.base().toString();
            RecordingHttpServer::reply(socket, 200,
                QJsonDocument(QJsonObject { { u"device_code"_s, u"dev-1"_s }, { u"user_code"_s, u"WDJB-MJHT"_s },
                                  { u"verification_uri_complete"_s, QString(base + u"/device?code=WDJB-MJHT"_s) },
                                  { u"expires_in"_s, 600 }, { u"interval"_s, 5 } })
                    .toJson(),
                "Content-Type: application/json\r\n");
            return;
        }
        if (request.path == "/api/device/token") {
            RecordingHttpServer::reply(socket, 200,
                QJsonDocument(QJsonObject { { u"device_id"_s, u"mac-1"_s }, { u"credential"_s, u"secret-1"_s } })
                    .toJson(),
                "Content-Type: application/json\r\n");
            return;
        }
        if (request.path == "/api/portal/account") {
            if (holdAccount)
                m_heldAccount.append(socket);
            else
                RecordingHttpServer::reply(socket, 200, accountReply(), "Content-Type: application/json\r\n");
            return;
        }
        if (request.path.startsWith("/products/")) {
            // Downloads are held without a flag, so an install stays in progress until
            // releaseHeld() ends it.
            m_heldDownloads.append(socket);
            return;
        }
        RecordingHttpServer::reply(socket, 404);
    });
    env.setSiteBase(server.base());
    // The clock is given this check before the launcher exists, and the launcher is reset before
    // the clock is destroyed, so a null launcher has to count as idle.
    clock.setIdleCheck([this] { return !launcher || !launcher->refreshing(); });
    launcher = std::make_unique<Launcher>(clock);
    launcher->setShowsBadge(false);
    account = std::make_unique<AccountModel>(keychainStore ? *keychainStore : keychain, clock);
    // Links are recorded in `opened` for tests to inspect, and no browser is started.
    account->setOpener([this](const QUrl &url) { opened.append(url); });
    controller = std::make_unique<ContentController>(*launcher, *account, clock, links);
}

WindowWorld::~WindowWorld()
{
    // The flags are cleared first so that a request arriving during the waits below is answered.
    // If it were held again, settle() would wait out its full 10 seconds. The controller then goes
    // first, because it was built on the other two.
    holdCatalog = false;
    holdAccount = false;
    releaseHeld();
    (void)settle();
    controller.reset();
    account.reset();
    launcher.reset();
}

QJsonArray WindowWorld::defaultApps()
{
    // Resolved against "/apps/catalog.json", the relative address becomes
    // "/products/cutter/Cutter-1.4.0.ccx", which falls under the held downloads. The checksum has
    // the 64 hex digits of a SHA-256 value.
    return QJsonArray { QJsonObject {
        { u"id"_s, u"cutter"_s },
        { u"name"_s, u"Cutter"_s },
        { u"version"_s, u"1.4.0"_s },
        { u"download"_s, u"../products/cutter/Cutter-1.4.0.ccx"_s },
        { u"sha256"_s, QString(64, u'a') },
    } };
}

void WindowWorld::releaseHeld()
{
    // Swapping the list out first means a request parked while these are answered goes into a
    // fresh list and does not disturb the loop.
    const QList<QPointer<QTcpSocket>> catalog = std::exchange(m_heldCatalog, {});
    for (const QPointer<QTcpSocket> &socket : catalog) {
        // The pointer is null once the socket has been deleted, for instance after its client hung
        // up.
        if (socket)
            RecordingHttpServer::reply(socket, 200, QJsonDocument(QJsonObject { { u"apps"_s, m_apps } }).toJson());
    }
    const QList<QPointer<QTcpSocket>> accounts = std::exchange(m_heldAccount, {});
    for (const QPointer<QTcpSocket> &socket : accounts) {
        if (socket)
            RecordingHttpServer::reply(socket, 200, accountReply(), "Content-Type: application/json\r\n");
    }
    const QList<QPointer<QTcpSocket>> downloads = std::exchange(m_heldDownloads, {});
    for (const QPointer<QTcpSocket> &socket : downloads) {
        if (socket)
            RecordingHttpServer::reply(socket, 404);
    }
    // Ending the downloads with 404 lets the launcher stop, and this waits up to 10 seconds for
    // that. The result is dropped, so callers that depend on it must check for themselves.
    if (launcher)
        (void)QTest::qWaitFor([this] { return !launcher->busy(); }, 10'000);
}

int WindowWorld::requestsTo(const QByteArray &path) const
{
    int count = 0;
    for (const RecordingHttpServer::Request &request : server.requests())
        count += request.path == path ? 1 : 0;
    return count;
}

int WindowWorld::catalogRequests() const
{
    return requestsTo("/apps/catalog.json");
}

int WindowWorld::accountRequests() const
{
    return requestsTo("/api/portal/account");
}

bool WindowWorld::runUntil(const std::function<bool()> &done, std::chrono::milliseconds span)
{
    return clock.run(span, 1, done);
}

bool WindowWorld::settle()
{
    // Waiting this way keeps events running, so the server can still answer. Gives false if the
    // refresh has not ended after 10 seconds, and true at once without a launcher.
    return !launcher || QTest::qWaitFor([this] { return !launcher->refreshing(); }, 10'000);
}
