// The device sign-in in virtual time against the devserver, with the real keyring.
#include "accounttest.h"

#include "account/plusapi.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Seconds from the start request to each poll.
QList<qint64> pollOffsets(AccountWorld &world)
{
    // Times count from the latest start request, and the division drops fractions, so a poll 4999
    // ms after it counts as 4. Polls left from an earlier sign-in would come out as zero or
    // negative.
    const QList<AccountService::Request> starts = world.requests(u"/api/device/start"_s);
    QList<qint64> offsets;
    // Returning here keeps last() below from being called on an empty list.
    if (starts.isEmpty())
        return offsets;
    for (const AccountService::Request &poll : world.requests(u"/api/device/token"_s))
        offsets.append(starts.last().at.msecsTo(poll.at) / 1000);
    return offsets;
}

// A body that is not JSON, or that lacks the field, gives an empty string rather than an error.
// Two such polls would compare equal, so a caller also needs a check that the code differs from a
// known one.
QString deviceCodeOf(const AccountService::Request &poll)
{
    return QJsonDocument::fromJson(poll.body).object().value(u"device_code").toString();
}

} // namespace

// Runs the device sign-in from the start request to its end and checks the outcome in the model's
// flow, the requests the service recorded, the keyring and the state file. A test builds its own
// AccountWorld, whose options set what the service hands out, and then starts the sign-in through
// the model. Waiting with QTest lets network answers arrive while virtual time stands still;
// runUntil() also moves the clock on, which is what releases the polls. Forced failures have to be
// queued before the request they are meant for.
class TestSignIn : public KeyringTestCase
{
    Q_OBJECT

private Q_SLOTS:
    // Covers the whole successful path, then compares three places that must agree: the model, the
    // keyring item and the state file.
    void signsIn()
    {
        AccountWorld world;
        const QString root = world.env.root() + u"/system"_s;
        QVERIFY(QDir().mkpath(root + u"/etc"_s));
        QFile machineInfo(root + u"/etc/machine-info"_s);
        QVERIFY(machineInfo.open(QIODevice::WriteOnly));
        machineInfo.write("PRETTY_HOSTNAME=\"Ada's Edit Suite\"\n");
        // Closing flushes the buffered line to disk, so the file is complete before the sign-in
        // runs against this root.
        machineInfo.close();
        world.env.setSystemRoot(root);
        QVERIFY(world.signIn());
        AccountModel &model = world.model();
        QCOMPARE(model.flow(), AccountFlow::idle());
        QCOMPARE(model.email(), u"ada@studio.test"_s);
        QCOMPARE(model.macs().size(), 1);
        QVERIFY(model.macs().first().isThis);
        QVERIFY(!model.hasNotice());
        QVERIFY(!model.signInRunning());

        // The item is read straight from the keyring, not through the model, so this shows what
        // was really stored.
        const Loaded item = Keychain::load();
        QCOMPARE(item.kind, Loaded::Found);
        const std::optional<Secret> secret = Secret::decode(item.data);
        // decode() returns an optional, which has to hold a value before the lines below
        // dereference it.
        QVERIFY(secret);
        QCOMPARE(secret->deviceID, model.info()->thisMac);
        // The state file names the device and holds the details, never the credential.
        QFile file(PlusStore::filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray state = file.readAll();
        // The two positive checks give the negative one its meaning: an empty file would also lack
        // the credential.
        QVERIFY(state.contains(secret->deviceID.toUtf8()));
        QVERIFY(state.contains("ada@studio.test"));
        QVERIFY(!state.contains(secret->credential.toUtf8()));
        // The confirmation page of our own site was opened, and the Mac sent its name.
        QCOMPARE(world.opened.size(), 1);
        QCOMPARE(world.opened.first().path(), u"/device"_s);
        // isString() is false for a missing field as well as for one of another type.
        QVERIFY(QJsonDocument::fromJson(world.requests(u"/api/device/start"_s).first().body)
                    .object()
                    .value(u"name")
                    .isString());
    }

    // The offsets are running totals in seconds from the start request, and their number tells the
    // test how many polls to wait for.
    void pollInterval_data()
    {
        QTest::addColumn<qint64>("interval");
        QTest::addColumn<int>("slowDowns");
        QTest::addColumn<QList<qint64>>("offsets");
        // An interval of 0 does not mean polling without pause: the wait has a floor of 2 s.
        QTest::addRow("interval 0 polls every 2 s") << qint64(0) << 0 << QList<qint64> { 2, 4, 6, 8 };
        QTest::addRow("interval 3") << qint64(3) << 0 << QList<qint64> { 3, 6, 9, 12 };
        QTest::addRow("interval 5") << qint64(5) << 0 << QList<qint64> { 5, 10, 15, 20 };
        // Each 429 adds 5 s to the wait, and the longer wait stays afterwards. The waits are 5,
        // 10, 15 and 15 s, which puts the polls at 5, 15, 30 and 45 s.
        QTest::addRow("two 429s grow the wait to 15 s") << qint64(5) << 2 << QList<qint64> { 5, 15, 30, 45 };
    }

    void pollInterval()
    {
        QFETCH(qint64, interval);
        QFETCH(int, slowDowns);
        QFETCH(QList<qint64>, offsets);
        AccountWorld world({ .interval = interval });
        // The forced replies are queued before the sign-in starts, so they hit the first polls:
        // with slowDowns at 2, those at 5 and 15 s.
        world.service().failNext(u"/api/device/token"_s, 429, slowDowns);
        world.model().startSignIn();
        // The slowest row needs 45 s for its four polls, well inside the two minutes allowed.
        QVERIFY(world.runUntil([&] { return world.requests(u"/api/device/token"_s).size() >= offsets.size(); }, 2min));
        // The whole lists are compared, so a surplus poll fails the test just as a late one does.
        QCOMPARE(pollOffsets(world), offsets);
        // The code is taken from the flow itself, so this line really checks the kind and the
        // retrying flag: a 429 must not show up as a lost connection.
        QCOMPARE(world.model().flow(), AccountFlow::signingIn(world.model().flow().code(), false));
        // Only the forced replies were 429: the waits kept to the service's interval.
        int tooFast = 0;
        for (const AccountService::Request &poll : world.requests(u"/api/device/token"_s))
            tooFast += poll.status == 429;
        QCOMPARE(tooFast, slowDowns);
    }

    // With both values at 0 the first wait still lasts 2 s. The code has run out by the time it
    // ends, so the sign-in expires without sending a single poll.
    void expiresWithoutPolling()
    {
        AccountWorld world({ .lifetime = 0, .interval = 0 });
        world.model().startSignIn();
        QVERIFY(world.runUntil([&] { return world.model().flow() == AccountFlow::codeExpired(); }));
        QCOMPARE(world.clock.elapsed(), 2s);
        QVERIFY(world.requests(u"/api/device/token"_s).isEmpty());
        QVERIFY(!world.model().signInRunning());
    }

    void expiresAfterLastPoll()
    {
        AccountWorld world({ .lifetime = 10, .interval = 5 });
        world.model().startSignIn();
        QVERIFY(world.runUntil([&] { return world.model().flow() == AccountFlow::codeExpired(); }));
        // Polls at 5 and 10 s (the deadline itself still polls); the code runs out before 15 s.
        QCOMPARE(pollOffsets(world), (QList<qint64> { 5, 10 }));
        // Expiry is noticed when a wait ends, not at the deadline itself: three waits of 5 s make
        // 15 s, although the lifetime is 10 s.
        QCOMPARE(world.clock.elapsed(), 15s);
    }

    // Takes one sign-in through a lost connection, an unexpected answer and a normal one. The
    // retrying flag must follow these, while the code shown to the user stays the same.
    void retryingWhileUnreachable()
    {
        AccountWorld world({ .interval = 2 });
        world.model().startSignIn();
        // This wait does not move the virtual clock, so the code is read and the address changed
        // before the first poll is due.
        QVERIFY(QTest::qWaitFor([&] { return world.model().flow().kind() == AccountFlow::SigningIn; }));
        const QString code = world.model().flow().code();
        world.env.setSiteBase(QUrl(u"http://127.0.0.1:9"_s));
        QVERIFY(world.runUntil([&] { return world.model().flow().retrying(); }));
        QCOMPARE(world.model().flow(), AccountFlow::signingIn(code, true));
        world.env.setSiteBase(world.server.baseUrl());
        // Polls sent to the other address never reach the service, so this 500 is kept for the
        // first poll after the address is restored.
        world.service().failNext(u"/api/device/token"_s, 500);
        // The service has recorded no poll up to here, so the first one to appear is the one
        // answered with 500.
        QVERIFY(world.runUntil([&] { return !world.requests(u"/api/device/token"_s).isEmpty(); }));
        QVERIFY(world.model().flow().retrying()); // an unexpected answer keeps it set
        // The poll after the 500 gets the service's own 202, meaning not confirmed yet, and that
        // answer clears the flag.
        QVERIFY(world.runUntil([&] { return !world.model().flow().retrying(); }));
        QCOMPARE(world.model().flow(), AccountFlow::signingIn(code, false));
        QCOMPARE(world.requests(u"/api/device/token"_s).last().status, 202);
    }

    void cancelWhilePollInFlight()
    {
        // Both variables are declared before the world because the service's callback refers to
        // them; locals are destroyed in reverse order, so they outlive it.
        std::optional<QSignalSpy> flows;
        // No count of requests can be -1, so a cancel that never ran cannot be mistaken for a
        // result.
        int inFlightAtCancel = -1;
        AccountWorld world({ .interval = 2 });
        AccountModel &model = world.model();
        model.startSignIn();
        QVERIFY(QTest::qWaitFor([&] { return model.flow().kind() == AccountFlow::SigningIn; }));
        // The clock may move only once the sign-in task is asleep on it. Advancing earlier would
        // pass the time before there was a sleeper to wake, and the poll would not be sent by the
        // step below.
        QTRY_COMPARE(world.clock.sleepers(), 1);
        // The woken task sends its poll and suspends on it; cancel while it is on its way. The
        // cancel is queued when the service takes the poll, so it comes before anything its
        // answer brings back.
        world.service().options().arrived = [&](const QString &path) {
            // The callback sees the path of each arriving request, and just the poll may trigger
            // the cancel.
            if (path != u"/api/device/token"_s)
                return;
            QMetaObject::invokeMethod(
                &model,
                [&] {
                    // The count is taken before cancelFlow(), so a value of 1 proves that the poll
                    // was still unanswered at that moment.
                    inFlightAtCancel = PlusAPI::inFlight();
                    // The spy is created right before the cancel, which keeps the earlier changes
                    // of the flow out of its count.
                    flows.emplace(&model, &AccountModel::flowChanged);
                    model.cancelFlow();
                },
                Qt::QueuedConnection);
        };
        world.clock.advance(2s);
        QTRY_VERIFY(flows.has_value());
        QCOMPARE(inFlightAtCancel, 1);
        QCOMPARE(model.flow(), AccountFlow::idle());
        QVERIFY(!model.signInRunning());
        // The condition is never true, so the run uses up its full minute and returns false, hence
        // the negation. At a 2 s interval a sign-in still alive would poll many times in that
        // span.
        QVERIFY(!world.runUntil([] { return false; }, 1min, 0));
        QCOMPARE(model.flow(), AccountFlow::idle());
        // The one change is the cancel itself; the late answer to the poll must not cause a
        // second.
        QCOMPARE(flows->size(), 1);
        QCOMPARE(world.requests(u"/api/device/token"_s).size(), 1);
    }

    // Starts a second sign-in while the first is still polling. From then on polls must carry the
    // new device code, and the old user code must not be shown again.
    void newSignInStopsOldPolls()
    {
        AccountWorld world({ .interval = 2 });
        AccountModel &model = world.model();
        model.startSignIn();
        // Exactly two polls belong to the first sign-in, so indexes 2 to 4 in the list read later
        // belong to the second.
        QVERIFY(world.runUntil([&] { return world.requests(u"/api/device/token"_s).size() == 2; }));
        const QString firstDeviceCode = deviceCodeOf(world.requests(u"/api/device/token"_s).first());
        const QString firstCode = model.flow().code();
        QStringList shown;
        QObject::connect(&model, &AccountModel::flowChanged, [&] {
            // Flows of other kinds are passed over, since the codes shown while signing in are
            // what is compared.
            if (model.flow().kind() == AccountFlow::SigningIn)
                shown.append(model.flow().code());
        });
        model.startSignIn();
        QVERIFY(world.runUntil([&] { return world.requests(u"/api/device/token"_s).size() == 5; }));
        const QList<AccountService::Request> polls = world.requests(u"/api/device/token"_s);
        // The third poll must already use another device code, and the next two must repeat it. An
        // old poll loop still running would mix its own code in among them.
        QVERIFY(deviceCodeOf(polls.at(2)) != firstDeviceCode);
        QCOMPARE(deviceCodeOf(polls.at(3)), deviceCodeOf(polls.at(2)));
        QCOMPARE(deviceCodeOf(polls.at(4)), deviceCodeOf(polls.at(2)));
        // Without this check the next one would also pass if no code had been shown at all.
        QVERIFY(!shown.isEmpty());
        QVERIFY(!shown.contains(firstCode));
        QVERIFY(model.flow().code() != firstCode);
        QCOMPARE(world.opened.size(), 2);
    }

    // The address handed out may contain {base} and {code}, which stand for the server's address
    // and the sign-in's code. The second column tells whether it may be opened unchanged.
    void confirmationPage_data()
    {
        QTest::addColumn<QString>("handedOut");
        QTest::addColumn<bool>("openedAsGiven");
        QTest::addRow("own page") << u"{base}/device/confirm?code={code}&from=portal"_s << true;
        QTest::addRow("foreign host") << u"https://evil.test/device?code={code}"_s << false;
        // A matching host alone is not enough: with another scheme the address is treated as
        // foreign.
        QTest::addRow("own host, other scheme") << u"https://127.0.0.1/device?code={code}&x=1"_s << false;
    }

    // An address on the site's own origin is opened as given, query included. For another one the
    // sign-in opens the site's /device page with the same code instead.
    void confirmationPage()
    {
        QFETCH(QString, handedOut);
        QFETCH(bool, openedAsGiven);
        AccountWorld world({ .verificationOverride = handedOut });
        world.model().startSignIn();
        QVERIFY(QTest::qWaitFor([&] { return world.model().flow().kind() == AccountFlow::SigningIn; }));
        const QString code = world.model().flow().code();
        QCOMPARE(world.opened.size(), 1);
        const QUrl fallback(world.server.baseUrl().toString() + u"/device?code="_s + code);
        // The placeholders are filled in here as well, which is possible only now that the code
        // and the server's address are known.
        const QString given
            = QString(handedOut).replace(u"{base}"_s, world.server.baseUrl().toString()).replace(u"{code}"_s, code);
        QCOMPARE(world.opened.first(), openedAsGiven ? QUrl(given) : fallback);
        // The model has to offer the page that was really opened, not the address that was turned
        // down.
        QCOMPARE(world.model().verificationUrl(), world.opened.first());
    }

    // The service has already put the Mac on the account when the keyring refuses the credential.
    // The sign-in must therefore undo that with a leave request before it reports the problem.
    void refusedKeychainWriteLeaves()
    {
        AccountWorld world({ .interval = 2 });
        world.keychain.refuseSave = true;
        AccountModel &model = world.model();
        model.startSignIn();
        QVERIFY(QTest::qWaitFor([&] { return model.flow().kind() == AccountFlow::SigningIn; }));
        QVERIFY(world.confirm(model.flow().code()));
        QVERIFY(world.runUntil([&] { return model.flow().kind() == AccountFlow::Problem; }));
        QCOMPARE(model.flow().message(),
            u"Portal couldn't save your sign-in in the keyring. If the keyring asked to be unlocked, unlock it and try again."_s);
        const QList<AccountService::Request> leaves = world.requests(u"/api/device/leave"_s);
        QCOMPARE(leaves.size(), 1);
        // The leave request has to carry the credential that could not be stored, as nothing else
        // identifies the Mac to the service.
        QVERIFY(!leaves.first().bearer.isEmpty());
        QCOMPARE(leaves.first().status, 200); // the credential was the one just handed out
        QVERIFY(world.service().macIds(u"ada@studio.test"_s).isEmpty());
        QVERIFY(!model.signedIn());
        QVERIFY(!AccountWorld::stateFileExists());
        QCOMPARE(Keychain::load().kind, Loaded::None);
        // No account request means that the sign-in stopped at the failed save and did not go on
        // to fetch the details.
        QVERIFY(world.requests(u"/api/portal/account"_s).isEmpty());
    }

    // A sign-in whose state cannot be written would be lost at the next launch: it fails, with
    // the system's reason, and gives back both the keychain item and the place on the account.
    void unwritableStateFails_data()
    {
        QTest::addColumn<bool>("sizeLimit"); // else the state's folder is a file
        QTest::addColumn<QString>("reason");
        // The expected text comes from strerror() at run time, so the row holds whatever wording
        // the C library uses.
        QTest::addRow("file-size limit") << true << QString::fromLocal8Bit(std::strerror(EFBIG));
        QTest::addRow("folder cannot be made") << false << QString();
    }

    void unwritableStateFails()
    {
        QFETCH(bool, sizeLimit);
        QFETCH(QString, reason);
        AccountWorld world({ .interval = 2 });
        AccountModel &model = world.model();
        const QString folder = QFileInfo(PlusStore::filePath()).absolutePath();
        // The folder goes first in both rows: a file can take its place only when the path is
        // free. Removing a folder that does not exist counts as success.
        QVERIFY(QDir(folder).removeRecursively());
        if (!sizeLimit) {
            // A plain file at the folder's path makes creating the folder fail. It stays on disk
            // when the block ends and closes it.
            QFile blocker(folder);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        model.startSignIn();
        QVERIFY(QTest::qWaitFor([&] { return model.flow().kind() == AccountFlow::SigningIn; }));
        QVERIFY(world.confirm(model.flow().code()));
        // Writes of this process beyond a few bytes now fail with EFBIG, as under "ulimit -f".
        rlimit saved {};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        // SIGXFSZ ends the process by default. With the signal ignored, a write past the limit
        // returns EFBIG instead, which the code under test can report.
        const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
        if (sizeLimit) {
            // Only the soft limit is lowered. The hard limit keeps its value because an
            // unprivileged process could not raise it again afterwards.
            const rlimit tiny { 8, saved.rlim_max };
            QCOMPARE(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
        }
        // The result is kept rather than checked on the spot: a failing QVERIFY returns at once
        // and would leave the tiny limit in force for the tests that follow.
        const bool ended = world.runUntil([&] { return model.flow().kind() == AccountFlow::Problem; });
        ::setrlimit(RLIMIT_FSIZE, &saved);
        ::signal(SIGXFSZ, oldHandler);
        QVERIFY(ended);
        QVERIFY2(model.flow().message().startsWith(u"Portal couldn't save your sign-in on this computer ("_s),
            qPrintable(model.flow().message()));
        QVERIFY2(model.flow().message().contains(reason), qPrintable(model.flow().message()));
        QVERIFY(!model.signedIn());
        // One accepted leave request, no Mac on the account and an empty keyring together show
        // that both earlier steps were undone.
        QCOMPARE(world.requests(u"/api/device/leave"_s).size(), 1);
        QCOMPARE(world.requests(u"/api/device/leave"_s).first().status, 200);
        QVERIFY(world.service().macIds(u"ada@studio.test"_s).isEmpty());
        QCOMPARE(Keychain::load().kind, Loaded::None);
        QVERIFY(world.requests(u"/api/portal/account"_s).isEmpty());
        // This takes away the blocking file. In the other row the path is not a plain file, and
        // QFile::remove() leaves a folder alone.
        QFile::remove(folder);
    }

    // A credential that no readable state names (its sign-in's state was lost) is deleted,
    // unread, when a new sign-in starts.
    void orphanedCredentialGoes()
    {
        AccountWorld world({ .interval = 2 });
        // Saving through Keychain directly creates an item that no state file names, without any
        // sign-in having run in this world.
        QVERIFY(Keychain::save(Secret { u"stale-credential"_s, u"stale-device"_s }.encode()));
        QVERIFY(!AccountWorld::stateFileExists());
        AccountModel &model = world.model();
        model.startSignIn();
        QVERIFY(QTest::qWaitFor([&] { return model.flow().kind() == AccountFlow::SigningIn; }));
        // Both counters are read before the test calls Keychain::load() itself, as that call could
        // raise the second one.
        QCOMPARE(world.keychain.removes.load(), 1);
        QCOMPARE(world.keychain.loads.load(), 0);
        QCOMPARE(Keychain::load().kind, Loaded::None);
        QVERIFY(world.confirm(model.flow().code()));
        QVERIFY(world.runUntil([&] { return model.signedIn() && model.hasInfo(); }));
        const std::optional<Secret> secret = Secret::decode(Keychain::load().data);
        // The optional is tested first, so a failed decode fails the check instead of being
        // dereferenced.
        QVERIFY(secret && secret->credential != u"stale-credential"_s);
    }

    // A closed sign-in has a flow of its own, whether it shows as a forced 404 or as the service's
    // own refusal. Other failures become a problem whose message names the host and, if there was
    // an answer, its status.
    void startFailures_data()
    {
        QTest::addColumn<int>("status"); // 0: nobody listens; -1: the service has sign-in turned off
        QTest::addColumn<AccountFlow>("flow");
        QTest::addRow("closed") << 404 << AccountFlow::closed();
        QTest::addRow("sign-in turned off") << -1 << AccountFlow::closed();
        QTest::addRow("server error") << 500
                                      << AccountFlow::problem(
                                             u"127.0.0.1 couldn't start sign-in (error 500). Try again in a moment."_s);
        QTest::addRow("unreachable") << 0
                                     << AccountFlow::problem(
                                            u"Can't reach 127.0.0.1. Check your internet connection and try again."_s);
    }

    void startFailures()
    {
        QFETCH(int, status);
        // Just the -1 row turns sign-in off in the service, which then produces the refusal
        // itself; positive values force the reply to the start request.
        AccountWorld world({ .signInOpen = status != -1 });
        if (status == 0)
            world.env.setSiteBase(QUrl(u"http://127.0.0.1:9"_s));
        else if (status > 0)
            world.service().failNext(u"/api/device/start"_s, status);
        world.model().startSignIn();
        // The start request goes out without a wait, so the clock need not move. The condition is
        // tested immediately, so startSignIn() must have set the running state by the time it
        // returns.
        QTRY_VERIFY(!world.model().signInRunning());
        QTEST(world.model().flow(), "flow");
        // Without a successful start there is no code to confirm, so no page may open.
        QVERIFY(world.opened.isEmpty());
    }

    void pollEndings_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<AccountFlow>("flow");
        QTest::addRow("closed") << 404 << AccountFlow::closed();
        QTest::addRow("expired") << 410 << AccountFlow::codeExpired();
    }

    void pollEndings()
    {
        QFETCH(int, status);
        AccountWorld world({ .interval = 2 });
        world.service().failNext(u"/api/device/token"_s, status);
        world.model().startSignIn();
        QVERIFY(world.runUntil([&] { return !world.model().signInRunning(); }));
        QTEST(world.model().flow(), "flow");
        // These answers are final: the first one ends the sign-in, whereas a 500 to a poll lets it
        // go on polling.
        QCOMPARE(world.requests(u"/api/device/token"_s).size(), 1);
    }
};

// The tests need an event loop but no display, which this main provides. Qt Test runs a slot's
// _data function before the slot itself.
QTEST_GUILESS_MAIN(TestSignIn)
#include "test_signin.moc"
