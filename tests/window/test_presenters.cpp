// The rules the sidebar, the Activity page and the Account page show, read from their
// presenters over real models (a local catalog service, a system root made for the test).
#include "windowworld.h"

#include "engine/upia.h"
#include "platform/settings.h"
#include "support/wait.h"
#include "window/accountpresenter.h"
#include "window/activitypresenter.h"
#include "window/sidebarpresenter.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

// A system root holding these Premiere Pro folders and, when asked, an installer agent that
// lists nothing.
bool makeRoot(const QString &root, const QStringList &premiere, bool agent)
{
    // mkpath also creates the missing parents and succeeds on a folder that already exists. An
    // empty list leaves the root without an Applications folder at all, which is the case of a
    // machine with no release.
    for (const QString &name : premiere) {
        if (!QDir().mkpath(root + u"/Applications/"_s + name))
            return false;
    }
    // Nothing is created at the agent's path in this case, so a lookup there finds no file.
    if (!agent)
        return true;
    // The two parts are joined without adding a separator, so the agent lands inside the temporary
    // root and not on the real system.
    const QString path = root + Upia::fixedPath.toString();
    // The result is not looked at here, since a folder that could not be made shows up as a failed
    // open just below.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // The script prints nothing and exits with 0, so running it counts as a success with an empty
    // listing. A write error returns -1, which ends the setup with false.
    if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\nexit 0\n") < 0)
        return false;
    // Closing writes out the buffered bytes before the file becomes executable. Some systems also
    // refuse to run a file that is still open for writing.
    file.close();
    // Without the owner's execute bit the script could not be started. A failure to set it is
    // returned, so the caller's QVERIFY stops the test.
    return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The first match wins. With no match the result is an empty map, whose "text" then reads as an
// empty string and whose "ok" reads as false, so a missing line fails against a non-empty expected
// text.
QVariantMap lineNamed(const QVariantList &lines, const QString &name)
{
    for (const QVariant &line : lines) {
        if (line.toMap().value(u"name"_s) == name)
            return line.toMap();
    }
    return {};
}

// Collects one key from each item, in order, as strings. Booleans come out as "true" or "false"
// and numbers as digits, so one QStringList comparison checks values and order together. An item
// without the key adds an empty string and keeps the positions aligned.
QStringList field(const QVariantList &items, const QString &key)
{
    QStringList values;
    for (const QVariant &item : items)
        values.append(item.toMap().value(key).toString());
    return values;
}

} // namespace

// Qt Test runs the private slots in declaration order, and a slot whose name ends in _data fills
// the table for the test of the same name. Tests that need a launcher build their own WindowWorld,
// so catalog, clock and log do not carry over between them. The remaining ones call static
// presenter functions on plain values.
class TestPresenters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test. The expected texts are English, so the default locale is
    // set for the whole process and the machine's own language does not decide the result.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // The rows fix two rules: the last entry of the list is taken as given, without comparing
    // years, and "Adobe " is removed wherever it occurs.
    void premiereLineNamesTheLastRelease_data()
    {
        QTest::addColumn<QStringList>("apps");
        QTest::addColumn<QString>("text");
        QTest::addRow("none") << QStringList() << u"Premiere Pro not found"_s;
        // 2025 comes before 2024 here, and 2024 is expected, because position decides and not the
        // higher year.
        QTest::addRow("the last of two, as listed")
            << QStringList { u"Adobe Premiere Pro 2025"_s, u"Adobe Premiere Pro 2024"_s } << u"Premiere Pro 2024"_s;
        // The second "Adobe " sits inside the brackets, so "(Adobe Beta)" becomes "(Beta)".
        // Removing just the leading one would fail this row.
        QTest::addRow("every Adobe prefix goes")
            << QStringList { u"Adobe Premiere Pro 2025 (Adobe Beta)"_s } << u"Premiere Pro 2025 (Beta)"_s;
        // Here "Adobe" is followed directly by "P", so nothing matches and the name stays whole.
        QTest::addRow("only with its space")
            << QStringList { u"AdobePremiere Pro 2025"_s } << u"AdobePremiere Pro 2025"_s;
    }
    void premiereLineNamesTheLastRelease()
    {
        QFETCH(QStringList, apps);
        QFETCH(QString, text);
        QCOMPARE(SidebarPresenter::premiereText(apps), text);
    }

    // "texts" and "oks" run parallel to the line names premiere, agent and site used in the test,
    // so their order matters.
    void setupLinesFollowTheMachine_data()
    {
        QTest::addColumn<QStringList>("premiere");
        QTest::addColumn<bool>("agent");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<bool>>("oks");
        QTest::addRow("nothing installed, offline")
            << QStringList() << false << false
            << QStringList { u"Premiere Pro not found"_s, u"Creative Cloud not found"_s, u"Offline"_s }
            << QList<bool> { false, false, false };
        // Text with {site} is passed through siteText before comparing, so the row does not fix
        // the site's name.
        QTest::addRow("two releases, agent, online")
            << QStringList { u"Adobe Premiere Pro 2024"_s, u"Adobe Premiere Pro 2025"_s } << true << true
            << QStringList { u"Premiere Pro 2025"_s, u"Creative Cloud installer"_s, u"{site} reachable"_s }
            << QList<bool> { true, true, true };
    }
    void setupLinesFollowTheMachine()
    {
        QFETCH(QStringList, premiere);
        QFETCH(bool, agent);
        QFETCH(bool, online);
        QFETCH(QStringList, texts);
        QFETCH(QList<bool>, oks);
        // Declared before the world, so it is destroyed after it and the folders exist for as long
        // as the launcher may read them.
        QTemporaryDir root;
        // The folders and the agent have to be in place before the world is built on this root, or
        // the launcher could look at an empty system.
        QVERIFY(makeRoot(root.path(), premiere, agent));
        WindowWorld world(root.path());
        // Nothing is expected to listen on this local port, so the request fails without leaving
        // the machine. The address has to change before the refresh below, which is what contacts
        // the service.
        if (!online)
            world.env.setSiteBase(QUrl(u"http://127.0.0.1:9"_s));
        SidebarPresenter sidebar;
        sidebar.setLauncher(world.launcher.get());
        // Attached after setLauncher, so what it records comes from the refresh and not from
        // connecting the launcher.
        QSignalSpy lines(&sidebar, &SidebarPresenter::setupLinesChanged);
        Test::waitFor(world.launcher->refresh());
        // The offline row must announce its change, since a view that reads the lines on this
        // signal would otherwise keep the old text. The online row makes no demand on the signal.
        if (!online)
            QVERIFY(!lines.isEmpty());

        const QStringList names { u"premiere"_s, u"agent"_s, u"site"_s };
        QCOMPARE(field(sidebar.setupLines(), u"name"_s), names);
        // The order was checked above, so each line is now fetched by name and compared with the
        // expected values at the same index.
        for (qsizetype i = 0; i < names.size(); ++i) {
            const QVariantMap line = lineNamed(sidebar.setupLines(), names.at(i));
            QCOMPARE(line.value(u"text"_s).toString(), siteText(texts.at(i)));
            QCOMPARE(line.value(u"ok"_s).toBool(), oks.at(i));
        }
    }

    void badgeOnUpdatesOnly()
    {
        WindowWorld world;
        SidebarPresenter sidebar;
        sidebar.setLauncher(world.launcher.get());
        // The sidebar keeps using the world's launcher and navigation. It is declared after the
        // world, so it is destroyed first and does not outlive them.
        Navigation &navigation = *world.controller->navigation();
        sidebar.setNavigation(&navigation);
        // This order is the key to the lists below: index 0 is Updates and index 2 is Activity.
        QCOMPARE(field(sidebar.navItems(), u"title"_s),
            (QStringList { u"Updates"_s, u"Products"_s, u"Activity"_s, u"Account"_s }));
        // The window opens on Updates.
        QCOMPARE(navigation.tab(), Tab::Updates);
        QCOMPARE(
            field(sidebar.navItems(), u"selected"_s), (QStringList { u"true"_s, u"false"_s, u"false"_s, u"false"_s }));
        // Before the refresh the count is 0 on each tab, as a number and not as a missing value,
        // which would read as an empty string.
        QCOMPARE(field(sidebar.navItems(), u"badge"_s), (QStringList { u"0"_s, u"0"_s, u"0"_s, u"0"_s }));

        // A newer portal in the catalog is one pending update.
        QJsonArray apps = WindowWorld::defaultApps();
        // The entry is added to the default catalog instead of replacing it. Version 999.0 is far
        // above a running portal's own, so it counts as newer.
        apps.append(
            QJsonObject { { u"id"_s, u"portal"_s }, { u"name"_s, u"Tavuri Portal"_s }, { u"kind"_s, u"launcher"_s },
                { u"version"_s, u"999.0"_s }, { u"download"_s, u"../products/portal/TavuriPortal-999.0.dmg"_s } });
        world.setApps(apps);
        // Created just before the refresh, so earlier changes from setLauncher and setNavigation
        // cannot satisfy the check.
        QSignalSpy changes(&sidebar, &SidebarPresenter::navItemsChanged);
        Test::waitFor(world.launcher->refresh());
        QVERIFY(!changes.isEmpty());
        // Exactly 1 means the default entries add nothing to the count, so the badge below comes
        // from the added portal alone.
        QCOMPARE(world.launcher->updatesCount(), 1);
        QCOMPARE(field(sidebar.navItems(), u"badge"_s), (QStringList { u"1"_s, u"0"_s, u"0"_s, u"0"_s }));
        // A badge of 0 gives an empty description, so a screen reader has nothing to say for it.
        // One update takes the singular, and the next check covers the plural.
        QCOMPARE(field(sidebar.navItems(), u"badgeDescription"_s), (QStringList { u"1 update"_s, {}, {}, {} }));
        QCOMPARE(SidebarPresenter::badgeDescription(3), u"3 updates"_s);

        // choose takes the tab as an int, hence the cast. The navigation changes first-hand, and
        // the sidebar's selected flags must follow it: the third becomes true and the first goes
        // back to false.
        sidebar.choose(static_cast<int>(Tab::Activity));
        QCOMPARE(navigation.tab(), Tab::Activity);
        QCOMPARE(
            field(sidebar.navItems(), u"selected"_s), (QStringList { u"false"_s, u"false"_s, u"true"_s, u"false"_s }));
    }

    void checkAgainWaitsForRefreshAndOperations()
    {
        WindowWorld world;
        SidebarPresenter sidebar;
        sidebar.setLauncher(world.launcher.get());
        QCOMPARE(sidebar.checkTitle(), u"Check again"_s);
        QVERIFY(sidebar.checkEnabled());
        QCOMPARE(sidebar.versionText(), u"v"_s + world.launcher->currentVersion());

        // The reply must be held before the check starts. Otherwise the refresh could finish
        // before the busy state is read.
        world.holdCatalog = true;
        sidebar.checkAgain();
        // The request is sent asynchronously, so the event loop runs until the service has seen
        // it, for at most ten seconds.
        QVERIFY(QTest::qWaitFor([&] { return world.catalogRequests() == 1; }, 10'000));
        QCOMPARE(sidebar.checkTitle(), u"Checking…"_s);
        QVERIFY(!sidebar.checkEnabled());
        // A second press while the first refresh is still held. It must be ignored, which the
        // request count proves further down.
        sidebar.checkAgain();
        // Holding is switched off before the waiting reply is let go, so a later request would be
        // answered straight away.
        world.holdCatalog = false;
        world.releaseHeld();
        QVERIFY(world.settle());
        // Counted after everything has settled, so a request sent by the second press would have
        // arrived by now and made this 2.
        QCOMPARE(world.catalogRequests(), 1);
        QCOMPARE(sidebar.checkTitle(), u"Check again"_s);

        // While an install waits on its download, the button stays off.
        world.launcher->install(world.launcher->plugins().first());
        // The install takes the first plugin, and first() needs a list that is not empty. The
        // state is read without returning to the event loop, so the operation is still pending.
        QVERIFY(world.launcher->busy());
        QVERIFY(!sidebar.checkEnabled());
        // The title follows the refresh and not the install: it stays the same while the button is
        // disabled.
        QCOMPARE(sidebar.checkTitle(), u"Check again"_s);
        sidebar.checkAgain();
        // Read directly after the press, which shows that checkAgain itself refuses while an
        // operation runs and does not rely on the button being disabled.
        QCOMPARE(world.launcher->refreshing(), false);
    }

    // The rule is a case-sensitive match at the very start of the sentence. The same words after a
    // name, in lower case or behind a space do not mark a failure.
    void failuresAreMarkedByTheirFirstWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("failure");
        QTest::addRow("failure") << u"Could not install Cutter"_s << true;
        QTest::addRow("success") << u"Installed Cutter 1.4.0"_s << false;
        QTest::addRow("later in the sentence") << u"Cutter Could not start"_s << false;
        QTest::addRow("lower case") << u"could not install Cutter"_s << false;
        QTest::addRow("leading space") << u" Could not install Cutter"_s << false;
    }
    void failuresAreMarkedByTheirFirstWords()
    {
        // The item gets just an id, an invalid date and the sentence, so failed() has nothing but
        // the text to decide by.
        QFETCH(QString, text);
        QFETCH(bool, failure);
        // An entry of an earlier copy, which holds only its sentence.
        QCOMPARE((ActivityItem { QUuid::createUuid(), QDateTime(), text }).failed(), failure);
    }

    // Positive values lie in the past and negative ones in the future. Partial units are dropped:
    // 3 * 3600 + 50 seconds is still "3 hours ago", and 86,460 seconds is one day, worded
    // "yesterday".
    void activityDatesAreRelative_data()
    {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("text");
        QTest::addRow("a few seconds") << qint64(5) << u"5 seconds ago"_s;
        QTest::addRow("this moment") << qint64(0) << u"now"_s;
        QTest::addRow("three hours") << qint64(3 * 3600 + 50) << u"3 hours ago"_s;
        QTest::addRow("one day") << qint64(86'400 + 60) << u"yesterday"_s;
        QTest::addRow("two days") << qint64(2 * 86'400) << u"2 days ago"_s;
        QTest::addRow("in the future") << qint64(-120) << u"in 2 minutes"_s;
    }
    void activityDatesAreRelative()
    {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, text);
        // A fixed moment in UTC keeps the result independent of the real clock and of daylight
        // saving changes.
        const QDateTime now(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);
        // The sign is turned here: 5 gives 08:59:55, five seconds before now, while -120 gives
        // 09:02:00, which reads "in 2 minutes".
        QCOMPARE(ActivityPresenter::when(now.addSecs(-secondsAgo), now), text);
    }

    void activityRowsAndClear()
    {
        WindowWorld world;
        // The presenter reads the same clock that the test advances, so ages can be checked
        // without waiting.
        ActivityPresenter activity(world.clock);
        activity.setLauncher(world.launcher.get());
        QVERIFY(activity.empty());
        QCOMPARE(activity.list()->count(), 0);

        // The last value marks the install as failed and the version is empty, which gives the
        // sentence "Could not install Cutter".
        world.launcher->log({ ActivityItem::Action::Install, u"Cutter"_s, {}, true });
        // The first entry is now two days old, while the next one is logged at the new present.
        world.clock.advance(2 * 86'400s);
        // Without the last value the entry counts as a success, and its version is added to the
        // sentence.
        world.launcher->log({ ActivityItem::Action::Install, u"Cutter"_s, u"1.4.0"_s });
        QVERIFY(!activity.empty());
        const KeyedRows &rows = *activity.list();
        // Reads one role from top to bottom. The rows are captured by reference, so each call sees
        // their current content.
        const auto column = [&rows](const QString &role) {
            QStringList values;
            for (int i = 0; i < rows.count(); ++i)
                values.append(rows.value(i, role).toString());
            return values;
        };
        // The newest entry comes first, although it was logged second. The columns below follow
        // the same order.
        QCOMPARE(column(u"text"_s), (QStringList { u"Installed Cutter 1.4.0"_s, u"Could not install Cutter"_s }));
        QCOMPARE(column(u"failure"_s), (QStringList { u"false"_s, u"true"_s }));
        // The older row has to reflect the advanced clock: it was logged at the old time and must
        // now read "2 days ago".
        QCOMPARE(column(u"when"_s), (QStringList { u"now"_s, u"2 days ago"_s }));
        QCOMPARE(activity.description(), u"2 entries"_s);

        // Attached after both entries were logged, so the single signal counted below belongs to
        // clear().
        QSignalSpy changes(&activity, &ActivityPresenter::rowsChanged);
        activity.clear();
        QCOMPARE(changes.size(), 1);
        QVERIFY(activity.empty());
        // Clearing must reach the launcher's own log. If just the rows were emptied, the entries
        // would still be in the model.
        QVERIFY(world.launcher->activity().isEmpty());
    }

    // Each row pairs a flow and a sign-in state with what the page must show. The expected
    // subtitle depends on both: a signed-in account shows its address even while signing out or
    // after that failed.
    void accountCardsFollowTheFlow_data()
    {
        QTest::addColumn<AccountFlow>("flow");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("buttons"); // "title→action"

        const QString notSignedIn = u"Not signed in. Free products never need an account."_s;
        const QString finish = u"Finish signing in with your browser."_s;
        const QString email = u"ada@studio.test"_s;
        // The heading column is empty for working cards and is not compared. Their label and body
        // are, and they offer no buttons.
        QTest::addRow("starting") << AccountFlow::starting() << false << finish << u"working"_s << u"Sign in"_s
                                  << QString() << siteText(u"Contacting {site}…"_s) << QStringList();
        QTest::addRow("code") << AccountFlow::signingIn(u"ABCD-EFGH"_s, false) << false << finish << u"code"_s
                              << QString() << u"Your browser is open"_s
                              << siteText(u"Sign in on {site} and check this code matches, to connect this computer."_s)
                              << QStringList { siteText(u"Open {site}/device→openDevice"_s), u"Cancel→cancelFlow"_s };
        QTest::addRow("problem") << AccountFlow::problem(u"The service said no."_s) << false << notSignedIn
                                 << u"message"_s << u"Sign in"_s << u"Couldn't sign in"_s << u"The service said no."_s
                                 << QStringList { u"Try again→startSignIn"_s, u"Cancel→cancelFlow"_s };
        // Trying again would not help while accounts are closed, so the one button is OK, which
        // leaves the flow through the same action as Cancel.
        QTest::addRow("closed") << AccountFlow::closed() << false << notSignedIn << u"message"_s << u"Sign in"_s
                                << u"Signing in isn't open yet"_s
                                << siteText(u"{site} doesn't offer accounts just yet. Everything else in Portal keeps "
                                            u"working, and free products never need one."_s)
                                << QStringList { u"OK→cancelFlow"_s };
        QTest::addRow("code expired") << AccountFlow::codeExpired() << false << notSignedIn << u"message"_s
                                      << u"Sign in"_s << u"That code ran out"_s
                                      << u"Codes last 10 minutes. Start again to get a new one."_s
                                      << QStringList { u"Try again→startSignIn"_s, u"Cancel→cancelFlow"_s };
        // Unlike the other problems, trying again goes back to the keychain here. Starting a new
        // sign-in is the second choice.
        QTest::addRow("keychain blocked")
            << AccountFlow::keychainBlocked() << false << notSignedIn << u"message"_s << u"Sign in"_s
            << u"Portal can't open your saved sign-in"_s
            << u"The keyring didn't allow access to your saved sign-in. If it asks, unlock it. Free products are not "
               u"affected."_s
            << QStringList { u"Try again→retryKeychain"_s, u"Sign in again→startSignIn"_s };
        QTest::addRow("signing out") << AccountFlow::signingOut() << true << email << u"working"_s << u"Sign out"_s
                                     << QString() << u"Signing out…"_s << QStringList();
        QTest::addRow("sign-out failed keeps the address")
            << AccountFlow::signOutFailed() << true << email << u"message"_s << u"Sign out"_s
            << siteText(u"Couldn't reach {site}"_s)
            << u"Signing out gives this computer's place back to your account, which needs a connection. Connect and "
               u"try again, or sign out here and remove this computer on your account page later."_s
            << QStringList { u"Try again→signOut"_s, u"Sign out anyway→signOutAnyway"_s, u"Cancel→cancelFlow"_s };
        QTest::addRow("resting, signed out")
            << AccountFlow::idle() << false << notSignedIn << u"resting"_s << QString() << u"Sign in to your account"_s
            << u"Signing in happens in your browser, with your e-mail address, Google or Discord. There is no "
               u"password to remember."_s
            << QStringList { u"Sign in→startSignIn"_s };
        // Heading and body are the same as when signed out, because they follow the flow alone.
        // The buttons do look at the sign-in, so no "Sign in" is offered.
        QTest::addRow("resting, signed in")
            << AccountFlow::idle() << true << email << u"resting"_s << QString() << u"Sign in to your account"_s
            << u"Signing in happens in your browser, with your e-mail address, "
               u"Google or Discord. There is no password to remember."_s
            << QStringList();
    }
    void accountCardsFollowTheFlow()
    {
        QFETCH(AccountFlow, flow);
        QFETCH(bool, signedIn);
        QFETCH(QString, subtitle);
        QFETCH(QString, card);
        QFETCH(QString, label);
        QFETCH(QString, heading);
        QFETCH(QString, body);
        QFETCH(QStringList, buttons);
        // The address and the details are filled in just when signed in, so the signed-out rows
        // cannot pass by picking up a leftover address.
        AccountState state;
        state.flow = flow;
        state.signedIn = signedIn;
        state.email = signedIn ? u"ada@studio.test"_s : QString();
        state.hasInfo = signedIn;
        QCOMPARE(AccountPresenter::subtitleFor(state), subtitle);
        QCOMPARE(AccountPresenter::cardFor(state), card);
        QCOMPARE(AccountPresenter::cardLabelFor(state), label);
        if (card != u"working")
            QCOMPARE(AccountPresenter::headingFor(state), heading);
        QCOMPARE(AccountPresenter::bodyFor(state), body);
        // Title and action are joined with an arrow, for example "Cancel→cancelFlow", so one
        // comparison covers both and the order of the buttons.
        QStringList shown;
        QStringList names;
        for (const QVariant &button : AccountPresenter::buttonsFor(state)) {
            const QVariantMap map = button.toMap();
            shown.append(map.value(u"title"_s).toString() + u"→"_s + map.value(u"action"_s).toString());
            names.append(map.value(u"name"_s).toString());
        }
        QCOMPARE(shown, buttons);
        // A screen reader tells the Cancel of signing in from that of signing out.
        QVERIFY2(!names.contains(u"Cancel"_s), qPrintable(names.join(u", "_s)));
        // The check above would also pass if the button had no name, so the failed sign-out must
        // carry its full spoken name as well.
        if (state.flow.kind() == AccountFlow::SignOutFailed)
            QVERIFY(names.contains(u"Cancel signing out"_s));
    }

    // A notice shows just while signed out. Once signed in, hasInfo chooses between the waiting
    // text and the list of computers, and the links show in both cases.
    void restingCardsFollowTheSignIn_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("hasInfo");
        QTest::addColumn<bool>("notice");
        QTest::addColumn<QString>("shown"); // the resting parts that show, in order
        QTest::addRow("signed out") << false << false << false << u"signIn"_s;
        QTest::addRow("signed out with a notice") << false << false << true << u"signIn notice"_s;
        QTest::addRow("signed in, details on their way") << true << false << false << u"detailsWait links"_s;
        QTest::addRow("signed in with details") << true << true << false << u"macs links"_s;
        QTest::addRow("a notice is not shown once signed in") << true << true << true << u"macs links"_s;
    }
    void restingCardsFollowTheSignIn()
    {
        QFETCH(bool, signedIn);
        QFETCH(bool, hasInfo);
        QFETCH(bool, notice);
        QFETCH(QString, shown);
        // The flow is left at its default, which has to be the resting state for the parts below
        // to show.
        AccountState state;
        state.signedIn = signedIn;
        state.hasInfo = hasInfo;
        if (notice)
            state.notice = u"Signed out."_s;
        // The parts are added in a fixed order, so the joined text can be compared directly:
        // signed out with a notice gives "signIn notice".
        QStringList parts;
        if (AccountPresenter::showsSignInFor(state))
            parts.append(u"signIn"_s);
        if (AccountPresenter::showsNoticeFor(state))
            parts.append(u"notice"_s);
        if (AccountPresenter::showsDetailsWaitFor(state))
            parts.append(u"detailsWait"_s);
        if (AccountPresenter::showsMacsFor(state))
            parts.append(u"macs"_s);
        if (AccountPresenter::showsLinksFor(state))
            parts.append(u"links"_s);
        QCOMPARE(parts.join(u' '), shown);
        // Outside the resting state none of them shows.
        state.flow = AccountFlow::signOutFailed();
        // The sign-in, details and notice keep the row's values and just the flow has changed, so
        // the flow alone must hide these parts.
        QVERIFY(!AccountPresenter::showsSignInFor(state) && !AccountPresenter::showsMacsFor(state)
            && !AccountPresenter::showsLinksFor(state) && !AccountPresenter::showsDetailsWaitFor(state));
    }

    void codeAndMacs()
    {
        // The hyphen becomes a space for display, while the flow keeps the code in its hyphenated
        // form.
        QCOMPARE(AccountPresenter::displayCode(u"ABCD-EFGH"_s), u"ABCD EFGH"_s);
        AccountState state;
        // The second value says whether the service is out of reach. It changes the waiting text,
        // while the code and the flow stay the same.
        state.flow = AccountFlow::signingIn(u"ABCD-EFGH"_s, true);
        QCOMPARE(AccountPresenter::waitingTextFor(state), siteText(u"Can't reach {site}. Still trying…"_s));
        state.flow = AccountFlow::signingIn(u"ABCD-EFGH"_s, false);
        QCOMPARE(AccountPresenter::waitingTextFor(state), u"Waiting for you…"_s);
        // The title and the spoken name change together with this flag, so both are read before it
        // is reset.
        state.checking = true;
        QCOMPARE(AccountPresenter::checkTitleFor(state), u"Checking…"_s);
        QCOMPARE(AccountPresenter::checkNameFor(state), u"Checking the account…"_s);
        state.checking = false;
        QCOMPARE(AccountPresenter::checkTitleFor(state), u"Check again"_s);
        // Apart, for a screen reader, from the catalog's "Check again".
        QCOMPARE(AccountPresenter::checkNameFor(state), u"Check the account again"_s);

        // One entry has no time and the other has one, and both must produce a row.
        const QList<Mac> macs = { { u"m1"_s, u"Studio"_s, std::nullopt, true }, { u"m2"_s, u"Laptop"_s, 5, false } };
        // The callback gets the whole entry and its result is used as "lastSeen" unchanged.
        // Returning the id, as in "seen m1", shows that each row was built from its own entry,
        // including the one without a time.
        const QVariantList rows
            = AccountPresenter::macRows(macs, [](const Mac &mac) -> QString { return u"seen "_s + mac.id; });
        QCOMPARE(field(rows, u"name"_s), (QStringList { u"Studio"_s, u"Laptop"_s }));
        QCOMPARE(field(rows, u"lastSeen"_s), (QStringList { u"seen m1"_s, u"seen m2"_s }));
        // The last value of the entry is turned round: true gives a row that cannot be removed,
        // false one that can.
        QCOMPARE(field(rows, u"removable"_s), (QStringList { u"false"_s, u"true"_s }));
    }
};

// Supplies main(), which creates the Qt application object and runs the slots. The include below
// is needed because a Q_OBJECT class defined in a .cpp file has its generated code compiled in the
// same file.
QTEST_MAIN(TestPresenters)
#include "test_presenters.moc"
