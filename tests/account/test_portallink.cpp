// Links from the browser: which URLs are links, the queue they wait in, and what handling one
// does to the account and the page shown, against the devserver with the real keyring.
#include "accounttest.h"

#include "account/portallink.h"
#include "support/wait.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(std::optional<PortalLink::Kind>)

namespace {

constexpr auto SignIn = PortalLink::Kind::SignIn;
constexpr auto Refresh = PortalLink::Kind::Refresh;

QList<PortalLink::Kind> kinds(const QList<PortalLink> &links)
{
    QList<PortalLink::Kind> result;
    for (const PortalLink &link : links)
        result.append(link.kind);
    return result;
}

} // namespace

class TestPortalLink : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<KeyringSession> m_keyring;

private Q_SLOTS:
    void fromUrl_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<std::optional<PortalLink::Kind>>("kind");
        const std::optional<PortalLink::Kind> none;
        QTest::addRow("sign-in") << u"tavuri-portal://signin"_s << std::optional(SignIn);
        QTest::addRow("sign-in, mixed case") << u"tavuri-portal://SignIn"_s << std::optional(SignIn);
        QTest::addRow("sign-in, upper case") << u"tavuri-portal://SIGNIN"_s << std::optional(SignIn);
        QTest::addRow("scheme in upper case") << u"TAVURI-PORTAL://signin"_s << std::optional(SignIn);
        QTest::addRow("refresh with path, query and fragment")
            << u"tavuri-portal://refresh/account/now?from=web&x=1#top"_s << std::optional(Refresh);
        QTest::addRow("refresh, trailing slash") << u"tavuri-portal://Refresh/"_s << std::optional(Refresh);
        QTest::addRow("same host, other scheme") << u"https://signin"_s << none;
        QTest::addRow("scheme that only starts the same") << u"tavuri-portal-x://signin"_s << none;
        QTest::addRow("no scheme") << u"//signin"_s << none;
        QTest::addRow("empty host") << u"tavuri-portal://"_s << none;
        QTest::addRow("empty host, a path") << u"tavuri-portal:///signin"_s << none;
        QTest::addRow("no host, the word as path") << u"tavuri-portal:signin"_s << none;
        QTest::addRow("other host") << u"tavuri-portal://signout"_s << none;
        QTest::addRow("host that only starts the same") << u"tavuri-portal://signin.example"_s << none;
        QTest::addRow("user and port before the host") << u"tavuri-portal://me@signin:80"_s << std::optional(SignIn);
        QTest::addRow("empty") << QString() << none;
    }

    void fromUrl()
    {
        QFETCH(QString, url);
        QFETCH(std::optional<PortalLink::Kind>, kind);
        const std::optional<PortalLink> link = PortalLink::fromUrl(QUrl(url));
        QCOMPARE(link.has_value(), kind.has_value());
        if (link)
            QCOMPARE(link->kind, *kind);
    }

    // Each link is in the queue by the time its announcement goes out; foreign URLs vanish.
    void receiveQueuesInOrder()
    {
        PortalLinks links;
        QList<qsizetype> queuedAtSignal;
        connect(&links, &PortalLinks::arrived, this, [&] { queuedAtSignal.append(links.pending().size()); });
        links.receive({ QUrl(u"tavuri-portal://refresh"_s), QUrl(u"https://example.test/signin"_s),
            QUrl(u"tavuri-portal://signin"_s) });
        QCOMPARE(kinds(links.pending()), (QList { Refresh, SignIn }));
        QCOMPARE(queuedAtSignal, (QList<qsizetype> { 1, 2 }));

        links.receive({ QUrl(u"mailto:ada@studio.test"_s) });
        QCOMPARE(queuedAtSignal.size(), 2);
        QCOMPARE(links.takeFirst()->kind, Refresh);
        QCOMPARE(links.takeFirst()->kind, SignIn);
        QVERIFY(!links.takeFirst());
    }

    // Links that come before the window names the account model wait for it, oldest first; the
    // first model named stays named.
    void queuedUntilTargetSet()
    {
        VirtualClock clock;
        GateStore keychain;
        PortalLinks links;
        links.receive({ QUrl(u"tavuri-portal://signin"_s), QUrl(u"tavuri-portal://refresh"_s) });
        QVERIFY(!links.target());
        QCOMPARE(links.pending().size(), 2);

        AccountModel account(keychain, clock);
        links.setTargetOnce(&account);
        AccountModel otherAccount(keychain, clock);
        links.setTargetOnce(&otherAccount);
        QCOMPARE(links.target(), &account);
        QCOMPARE(kinds(links.pending()), (QList { SignIn, Refresh }));
    }

    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QString why;
        m_keyring = KeyringSession::open(&why);
        if (!m_keyring)
            qWarning() << "no keyring daemon here:" << why;
    }

    void cleanupTestCase() { m_keyring.reset(); }

    void handle_data()
    {
        QTest::addColumn<QString>("state"); // "signed out", "code shown", "signed in"
        QTest::addColumn<PortalLink::Kind>("kind");
        QTest::addColumn<int>("newStarts");   // sign-ins begun by the link
        QTest::addColumn<int>("newAccounts"); // account fetches made by the link
        QTest::addRow("sign-in link, signed out") << u"signed out"_s << SignIn << 1 << 0;
        QTest::addRow("sign-in link, code shown") << u"code shown"_s << SignIn << 0 << 0;
        QTest::addRow("sign-in link, signed in") << u"signed in"_s << SignIn << 0 << 1;
        QTest::addRow("refresh link, signed out") << u"signed out"_s << Refresh << 0 << 0;
        QTest::addRow("refresh link, code shown") << u"code shown"_s << Refresh << 0 << 0;
        QTest::addRow("refresh link, signed in") << u"signed in"_s << Refresh << 0 << 1;
    }

    // What a link does depends on where the sign-in stands (the window has brought the Account
    // page forward first: test_contentcontroller).
    void handle()
    {
        QFETCH(QString, state);
        QFETCH(PortalLink::Kind, kind);
        QFETCH(int, newStarts);
        QFETCH(int, newAccounts);
        if (!m_keyring)
            QSKIP("no keyring daemon here (scripts/bootstrap installs gnome-keyring)");
        AccountWorld world;
        AccountModel &model = world.model();

        if (state == u"signed in"_s) {
            QVERIFY(world.signIn());
        } else if (state == u"code shown"_s) {
            model.startSignIn();
            QVERIFY(QTest::qWaitFor([&] { return model.flow().kind() == AccountFlow::SigningIn; }));
        }
        const AccountFlow before = model.flow();
        const qsizetype starts = world.requests(u"/api/device/start"_s).size();
        const qsizetype accounts = world.requests(u"/api/portal/account"_s).size();

        Test::waitFor(model.handle(PortalLink { kind }));

        if (newStarts > 0) {
            QVERIFY(world.runUntil([&] { return model.flow().kind() == AccountFlow::SigningIn; }));
        } else if (state != u"signed in"_s) {
            QCOMPARE(model.flow(), before);
        }
        QCOMPARE(world.requests(u"/api/device/start"_s).size(), starts + newStarts);
        QCOMPARE(world.requests(u"/api/portal/account"_s).size(), accounts + newAccounts);
        QCOMPARE(model.signedIn(), state == u"signed in"_s);
    }
};

QTEST_MAIN(TestPortalLink)
#include "test_portallink.moc"
