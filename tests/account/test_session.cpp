// The account session in virtual time against the devserver, with the real keyring.
#include "accounttest.h"

#include <QLocale>
#include <QTest>

#include <limits>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

const QString kEmail = u"ada@studio.test"_s;
constexpr qint64 kNever = std::numeric_limits<qint64>::min();

int accountRequests(AccountWorld &world)
{
    return static_cast<int>(world.requests(u"/api/portal/account"_s).size());
}

} // namespace

class TestSession : public KeyringTestCase
{
    Q_OBJECT

private:
    // The model was signed out locally: nothing of the sign-in is left behind.
    static void verifySignedOut(AccountWorld &world)
    {
        QVERIFY(!world.model().signedIn());
        QVERIFY(!world.model().hasInfo());
        QCOMPARE(world.model().flow(), AccountFlow::idle());
        QVERIFY(!AccountWorld::stateFileExists());
        QCOMPARE(Keychain::load().kind, Loaded::None);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        KeyringTestCase::initTestCase();
    }

    void restore_data()
    {
        QTest::addColumn<QByteArray>("item"); // "keep": the item of the sign-in; empty: none
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("notice");
        QTest::addRow("item present") << QByteArray("keep") << false << true << QString();
        QTest::addRow("item gone")
            << QByteArray() << false << false
            << u"Portal signed you out because its saved sign-in was removed from the keyring."_s;
        QTest::addRow("item unreadable") << QByteArray(R"({"credential":"c","deviceId":"d"})") << false << false
                                         << u"Portal signed you out because the saved sign-in couldn't be read."_s;
        QTest::addRow("keychain refuses") << QByteArray("keep") << true << false << QString();
    }

    void restore()
    {
        QFETCH(QByteArray, item);
        QFETCH(bool, refuse);
        QFETCH(bool, signedIn);
        QFETCH(QString, notice);
        AccountWorld world;
        QVERIFY(world.signIn());
        const std::optional<Secret> secret = Secret::decode(Keychain::load().data);
        QVERIFY(secret);
        const QString credential = secret->credential;
        if (item.isEmpty())
            Keychain::remove();
        else if (item != "keep")
            QVERIFY(Keychain::save(item));
        world.keychain.refuseLoad = refuse;

        AccountModel &model = world.relaunch();
        QCoro::waitFor(model.start());
        QTRY_COMPARE(model.signedIn(), signedIn);
        QTRY_COMPARE(model.noticeText(), notice);
        if (refuse) {
            // Nothing is deleted while the keychain refuses; trying again once it allows works.
            QCOMPARE(model.flow(), AccountFlow::keychainBlocked());
            QVERIFY(AccountWorld::stateFileExists());
            QCOMPARE(keyring().portalItems(), 1);
            world.keychain.refuseLoad = false;
            const int before = accountRequests(world);
            model.retryKeychain();
            // Signed in and the details fetched again: the refresh begins as the sign-in is
            // restored, so `checking` is already true when `signedIn` turns true.
            QTRY_VERIFY(model.signedIn() && !model.checking());
            QCOMPARE(model.flow(), AccountFlow::idle());
            QCOMPARE(accountRequests(world), before + 1);
        }
        if (model.signedIn()) {
            QCOMPARE(model.email(), kEmail);
            QCOMPARE(world.requests(u"/api/portal/account"_s).last().bearer, credential);
            QCOMPARE(world.requests(u"/api/portal/account"_s).last().status, 200);
        } else {
            QVERIFY(!AccountWorld::stateFileExists());
            QCOMPARE(Keychain::load().kind, Loaded::None);
        }
    }

    void launchWithoutStateFileLeavesKeychainAlone()
    {
        AccountWorld world;
        QVERIFY(Keychain::save(Secret { u"old"_s, u"mac-old"_s }.encode()));
        QCoro::waitFor(world.model().start());
        QVERIFY(!world.model().signedIn());
        QCOMPARE(world.keychain.loads.load(), 0);
        QCOMPARE(world.model().flow(), AccountFlow::idle());
        // The next sign-in replaces that item.
        QVERIFY(world.signIn());
        QCOMPARE(keyring().portalItems(), 1);
        QCOMPARE(Secret::decode(Keychain::load().data)->deviceID, world.model().info()->thisMac);
    }

    void offlineLaunchShowsCachedDetails()
    {
        AccountWorld world;
        QVERIFY(world.signIn());
        world.env.setSiteBase(QUrl(u"http://127.0.0.1:9"_s));
        AccountModel &model = world.relaunch();
        QCoro::waitFor(model.start());
        QTRY_VERIFY(model.offline());
        QVERIFY(model.signedIn());
        QCOMPARE(model.email(), kEmail);
        QCOMPARE(model.macs().size(), 1);
    }

    void activation()
    {
        AccountWorld world;
        QVERIFY(world.signIn());
        AccountModel &model = world.model();
        const int before = accountRequests(world);
        world.clock.advance(60s);
        QCoro::waitFor(model.becameActive());
        world.clock.advance(60s);
        QCoro::waitFor(model.becameActive());
        QCOMPARE(accountRequests(world), before); // exactly 120 s is not more than 120 s
        world.clock.advance(1ms);
        QCoro::waitFor(model.becameActive());
        QCOMPARE(accountRequests(world), before + 1);
    }

    void oneRefreshAtATime()
    {
        AccountWorld world;
        QVERIFY(world.signIn());
        AccountModel &model = world.model();
        const int before = accountRequests(world);
        model.startRefresh();
        QVERIFY(model.checking());
        model.startRefresh();
        QTRY_VERIFY(!model.checking());
        QCOMPARE(accountRequests(world), before + 1);
    }

    // Details refreshed at sign-in: nothing for a day, then one refresh; after a failure, the
    // next try no sooner than 15 minutes later.
    void dailyLoop()
    {
        AccountWorld world;
        QVERIFY(world.signIn());
        const QDateTime signedInAt = world.clock.now();
        const int before = accountRequests(world);
        QVERIFY(!world.runUntil([] { return false; }, 23h));
        QCOMPARE(accountRequests(world), before);
        world.service().failNext(u"/api/portal/account"_s, 500);
        QVERIFY(world.runUntil([&] { return accountRequests(world) == before + 1 && !world.model().checking(); }, 2h));
        QCOMPARE(signedInAt.secsTo(world.requests(u"/api/portal/account"_s).last().at), 86'400 + 60);
        QVERIFY(world.model().offline());
        QVERIFY(world.model().signedIn());
        QVERIFY(world.runUntil([&] { return accountRequests(world) == before + 2 && !world.model().checking(); }, 2h));
        const QDateTime failedAt = world.requests(u"/api/portal/account"_s).at(before).at;
        QCOMPARE(failedAt.secsTo(world.requests(u"/api/portal/account"_s).last().at), 960);
        QVERIFY(!world.model().offline());
    }

    void refreshAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("signedIn");
        QTest::addRow("500 keeps the sign-in") << 500 << true;
        QTest::addRow("404 keeps the sign-in") << 404 << true;
        QTest::addRow("401 ends it") << 401 << false;
    }

    void refreshAnswers()
    {
        QFETCH(int, status);
        QFETCH(bool, signedIn);
        AccountWorld world;
        QVERIFY(world.signIn());
        AccountModel &model = world.model();
        world.service().failNext(u"/api/portal/account"_s, status);
        QCoro::waitFor(model.refresh());
        QTRY_COMPARE(model.signedIn(), signedIn);
        if (signedIn) {
            QVERIFY(model.offline());
            QCOMPARE(model.email(), kEmail); // the last known details stay
            QVERIFY(AccountWorld::stateFileExists());
        } else {
            verifySignedOut(world);
            QCOMPARE(model.noticeText(),
                u"This computer was removed from your account, so Portal signed out. Free products aren't affected."_s);
        }
    }

    void removedOnAccountPage()
    {
        AccountWorld world;
        QVERIFY(world.signIn());
        QVERIFY(world.service().removeMac(world.model().info()->thisMac));
        QCoro::waitFor(world.model().refresh());
        QTRY_VERIFY(!world.model().signedIn());
        verifySignedOut(world);
        QVERIFY(world.model().hasNotice());
    }

    void signOut_data()
    {
        QTest::addColumn<int>("status"); // 0: nobody listens
        QTest::addColumn<bool>("signedOut");
        QTest::addRow("200") << 200 << true;
        QTest::addRow("404") << 404 << true;
        QTest::addRow("503") << 503 << false;
        QTest::addRow("unreachable") << 0 << false;
    }

    void signOut()
    {
        QFETCH(int, status);
        QFETCH(bool, signedOut);
        AccountWorld world;
        QVERIFY(world.signIn());
        AccountModel &model = world.model();
        if (status == 0)
            world.env.setSiteBase(QUrl(u"http://127.0.0.1:9"_s));
        else if (status != 200)
            world.service().failNext(u"/api/device/leave"_s, status);
        QCoro::waitFor(model.signOut());
        QTRY_COMPARE(model.signedIn(), !signedOut);
        if (signedOut) {
            verifySignedOut(world);
            QVERIFY(!model.hasNotice());
            return;
        }
        QCOMPARE(model.flow(), AccountFlow::signOutFailed());
        QVERIFY(model.signedIn());
        QCOMPARE(model.email(), kEmail);
        QVERIFY(AccountWorld::stateFileExists());
        // Signing out here only, from the failed state.
        QCoro::waitFor(model.signOutAnyway());
        verifySignedOut(world);
        QCOMPARE(model.noticeText(),
            u"Signed out. This computer still holds a place on your account until you remove it on 127.0.0.1."_s);
    }

    void signOutReleasesThePlace()
    {
        AccountWorld world;
        QVERIFY(world.signIn());
        QCOMPARE(world.service().macIds(kEmail).size(), 1);
        QCoro::waitFor(world.model().signOut());
        QVERIFY(world.service().macIds(kEmail).isEmpty());
        QCOMPARE(world.requests(u"/api/device/leave"_s).size(), 1);
    }

    void lastSeen_data()
    {
        QTest::addColumn<bool>("isThis");
        QTest::addColumn<qint64>("age"); // seconds before now; kNever: never seen
        QTest::addColumn<QString>("text");
        QTest::addRow("this computer") << true << qint64(5) << u"This computer"_s;
        QTest::addRow("never seen") << false << kNever << u"Not seen yet"_s;
        QTest::addRow("119 s") << false << qint64(119) << u"Last seen just now"_s;
        QTest::addRow("in the future") << false << qint64(-30) << u"Last seen just now"_s;
        QTest::addRow("121 s") << false << qint64(121) << u"Last seen 2 minutes ago"_s;
        QTest::addRow("3 hours") << false << qint64(3 * 3600 + 50) << u"Last seen 3 hours ago"_s;
        QTest::addRow("1 day") << false << qint64(86'400) << u"Last seen 1 day ago"_s;
        QTest::addRow("2 weeks") << false << qint64(15 * 86'400) << u"Last seen 2 weeks ago"_s;
    }

    void lastSeen()
    {
        QFETCH(bool, isThis);
        QFETCH(qint64, age);
        AccountWorld world;
        Mac mac { .id = u"m"_s, .name = u"Edit"_s, .lastSeen = std::nullopt, .isThis = isThis };
        if (age != kNever)
            mac.lastSeen = world.clock.now().toSecsSinceEpoch() - age;
        QTEST(world.model().lastSeen(mac), "text");
    }
};

QTEST_GUILESS_MAIN(TestSession)
#include "test_session.moc"
