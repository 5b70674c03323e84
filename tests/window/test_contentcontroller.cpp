// The window content's rules in virtual time: the start-up sequence and its phases, the
// automatic refresh on activation, the start-up tasks and the hand-over of incoming links.
#include "windowworld.h"

#include "window/sidebarpresenter.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

// One controller signal as the boot test sees it, its text and its time in one record, so that a
// wrong order and a wrong delay both show up in the same comparison.
struct Moment
{
    QString what;
    qint64 at = 0; // virtual milliseconds since the world was made
};

} // namespace

// Each test builds a WindowWorld of its own, so request counts, virtual time and pending links
// start afresh. Options such as setSkipBoot() and holdCatalog are set before appear(), because
// appear() starts the sequence and the first catalog request.
class TestContentController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bootRunsItsWaitsInOrder_data()
    {
        QTest::addColumn<QString>("service");
        // Virtual milliseconds from the world's creation to phase 1. Phase 2 and the offers are
        // expected 1000 later.
        QTest::addColumn<qint64>("handOverAt");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QString>("siteLine");
        // The intro takes 0.4 + 2.0 + 0.45 s; a catalog that is in by then adds nothing, one
        // that never comes adds the 30 waits of 0.1 s. A refused connection is a finished (failed)
        // load: the hand-over does not wait, and the site line says so.
        QTest::addRow("catalog loaded when the intro ends")
            << u"answers"_s << qint64(2850) << true << u"127.0.0.1 reachable"_s;
        // 2850 for the intro plus 30 × 100 of waiting gives 5850. The launcher still counts as not
        // loaded when the window opens.
        QTest::addRow("catalog never answers") << u"silent"_s << qint64(5850) << false << u"127.0.0.1 reachable"_s;
        QTest::addRow("connection refused") << u"refuses"_s << qint64(2850) << true << u"Offline"_s;
    }
    void bootRunsItsWaitsInOrder()
    {
        QFETCH(QString, service);
        QFETCH(qint64, handOverAt);
        QFETCH(bool, loaded);
        QFETCH(QString, siteLine);
        WindowWorld world;
        world.holdCatalog = service == u"silent";
        // The held request stays outstanding for the whole run, so this row replaces the clock's
        // idle check with one that reports idle unconditionally.
        if (world.holdCatalog)
            world.clock.setIdleCheck([] { return true; });
        if (service == u"refuses")
            world.env.setSiteBase(QUrl(u"http://127.0.0.1:9"_s));
        SidebarPresenter sidebar;
        sidebar.setLauncher(world.launcher.get());
        ContentController &controller = *world.controller;
        QList<Moment> moments;
        // The time is read inside the slot, while the signal is being emitted, so a moment carries
        // the virtual time of the change itself and not that of the later comparison.
        const auto record = [&](const QString &what) {
            moments.append({ what, world.clock.elapsed().count() });
        };
        connect(&controller, &ContentController::bootStartChanged, this, [&] { record(u"bootStart"_s); });
        connect(&controller, &ContentController::introStepChanged, this,
            [&] { record(u"introStep %1"_s.arg(controller.introStep())); });
        connect(&controller, &ContentController::phaseChanged, this,
            [&] { record(u"phase %1"_s.arg(controller.phase())); });
        // Recording the phase along with the signal proves that phase() already reads 2 when the
        // offers fall due.
        connect(&controller, &ContentController::offersDue, this,
            [&] { record(u"offers in phase %1"_s.arg(controller.phase())); });
        QCOMPARE(controller.dotSpeed(), 2.4);

        controller.appear();
        QVERIFY(world.runUntil([&] { return controller.phase() == 2; }, 20s));

        // The whole sequence, with nothing else in between. For the first row: 400, then 400 +
        // 2000 = 2400, then 2400 + 450 = 2850 for phase 1 and 3850 for phase 2 and the offers. In
        // the silent row the last two steps move to 5850 and 6850.
        const QList<std::pair<QString, qint64>> expected = {
            { u"bootStart"_s, 400 },
            { u"introStep 12"_s, 2400 },
            { u"phase 1"_s, handOverAt },
            { u"phase 2"_s, handOverAt + 1000 },
            { u"offers in phase 2"_s, handOverAt + 1000 },
        };
        // Checked before the loop: an extra signal fails here, and a missing one cannot send at(i)
        // past the end of the list.
        QCOMPARE(moments.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QCOMPARE(moments.at(i).what, expected.at(i).first);
            QCOMPARE(moments.at(i).at, expected.at(i).second);
        }
        // The clock now stands at handOverAt + 1000, and the boot started at 400. With a hand-over
        // at 2850 that puts bootStart 3450 ms before now.
        QCOMPARE(controller.bootStart(), world.clock.now().addMSecs(400 - (handOverAt + 1000)));
        // The ripple starts at the hand-over.
        QVERIFY(world.launcher->doneAt());
        // Counted from bootStart, not from the world's creation: 2850 - 400 = 2450 ms in the first
        // row.
        QCOMPARE(*world.launcher->doneAt(), controller.bootStart().addMSecs(handOverAt - 400));
        QCOMPARE(world.launcher->loaded(), loaded);
        QCOMPARE(sidebar.setupLines().at(2).toMap().value(u"text"_s).toString(), siteLine);
        QCOMPARE(controller.dotSpeed(), 0.8);
        QVERIFY(!controller.splashShown());

        // Once per window.
        controller.appear();
        // A second start would leave its first wait sleeping on the clock.
        QCOMPARE(world.clock.sleepers(), 0);
    }

    void reduceMotionOpensSettled()
    {
        WindowWorld world;
        ContentController &controller = *world.controller;
        controller.setSkipBoot(true);
        QSignalSpy offers(&controller, &ContentController::offersDue);
        controller.appear();
        // No virtual time has passed since appear(), so phase, intro step and offers must all be
        // settled by the time that call returns.
        QCOMPARE(controller.phase(), 2);
        QCOMPARE(controller.introStep(), ContentController::kIntroDone);
        QCOMPARE(offers.size(), 1);
        QVERIFY(!controller.splashShown());
        QVERIFY(!controller.captionShown());
        QVERIFY(world.settle());
        QVERIFY(world.launcher->loaded());
        QCOMPARE(world.clock.sleepers(), 0);
        // Without a boot there is no start time, and so no moment for the set-up to be done or the
        // ripple to begin.
        QVERIFY(!controller.bootStart().isValid());
        QVERIFY(!world.launcher->doneAt());
        QVERIFY(!controller.rippleAt().isValid());
    }

    void activationRefreshesAtMostEveryTwoMinutes()
    {
        WindowWorld world;
        ContentController &controller = *world.controller;
        controller.setSkipBoot(true);
        const QDateTime created = controller.lastAuto();
        // The limit counts from the controller's creation, so an activation soon after opening
        // sends nothing.
        QCOMPARE(created, world.clock.now());
        controller.appear();
        QVERIFY(world.settle());
        QCOMPARE(world.catalogRequests(), 1);
        // The refresh at appearance does not count as an automatic one.
        QCOMPARE(controller.lastAuto(), created);

        struct Step
        {
            std::chrono::seconds after;
            int refreshes; // catalog requests the activation sends
        };
        // Time since the last automatic refresh at each activation: 60 s, no; 60 + 61 = 121 s,
        // yes, and the count restarts; 30 s, no; 30 + 91 = 121 s, yes.
        const Step steps[] = { { 60s, 0 }, { 61s, 1 }, { 30s, 0 }, { 91s, 1 } };
        for (const Step &step : steps) {
            world.clock.advance(step.after);
            const int before = world.catalogRequests();
            const QDateTime lastAuto = controller.lastAuto();
            controller.applicationActivated();
            QVERIFY(world.settle());
            QCOMPARE(world.catalogRequests() - before, step.refreshes);
            // An activation that is turned down must leave lastAuto alone. If it moved the time,
            // frequent activations would keep putting the refresh off.
            QCOMPARE(controller.lastAuto(), step.refreshes ? world.clock.now() : lastAuto);
        }
        // Exactly 120 s is not more than 120 s.
        world.clock.advance(120s);
        controller.applicationActivated();
        QVERIFY(world.settle());
        // One request from appearing and two from the steps above.
        QCOMPARE(world.catalogRequests(), 3);
    }

    void activationWaitsForIdleAndLoaded()
    {
        WindowWorld world;
        ContentController &controller = *world.controller;
        controller.setSkipBoot(true);

        // Not loaded yet: the first catalog is still on its way.
        world.holdCatalog = true;
        controller.appear();
        QVERIFY(QTest::qWaitFor([&] { return world.catalogRequests() == 1; }, 10'000));
        // Long enough that the two-minute limit alone would let the refresh through, so only the
        // unfinished load can hold it back.
        world.clock.advance(121s);
        controller.applicationActivated();
        QCOMPARE(controller.lastAuto(), world.clock.now().addSecs(-121));
        world.holdCatalog = false;
        world.releaseHeld();
        QVERIFY(world.settle());
        QVERIFY(world.launcher->loaded());
        // The activation turned down during the load is dropped, not kept for later.
        QCOMPARE(world.catalogRequests(), 1);

        // Busy: an install waits on its download.
        const QList<CatalogApp> plugins = world.launcher->plugins();
        QCOMPARE(plugins.size(), 1);
        world.launcher->install(plugins.first());
        QVERIFY(world.launcher->busy());
        // The clock has not moved since the 121 s step and lastAuto is still the creation time, so
        // here only the running install stands in the way.
        const QDateTime lastAuto = controller.lastAuto();
        controller.applicationActivated();
        QCOMPARE(controller.lastAuto(), lastAuto);
        // Looks at the launcher as well as the count, since a refresh just begun may not have
        // reached the service yet.
        QCOMPARE(world.launcher->refreshing(), false);
        QCOMPARE(world.catalogRequests(), 1);
        QCOMPARE(controller.dotSpeed(), 2.8);
    }

    void activationFollowsTheApplicationState()
    {
        WindowWorld world;
        ContentController &controller = *world.controller;
        controller.setSkipBoot(true);
        controller.appear();
        QVERIFY(world.settle());
        world.clock.advance(121s);
        // Emitted on the application object, so this covers the controller's own connection to it,
        // where the other tests call applicationActivated() directly. Becoming inactive must not
        // use up the refresh that is due.
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        QCOMPARE(controller.lastAuto(), world.clock.now().addSecs(-121));
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        QCOMPARE(controller.lastAuto(), world.clock.now());
        QVERIFY(world.settle());
        QCOMPARE(world.catalogRequests(), 2);
    }

    void linksWaitForTheTargetThenGoInOrder()
    {
        WindowWorld world;
        ContentController &controller = *world.controller;
        controller.setSkipBoot(true);
        Navigation &navigation = *controller.navigation();
        CatalogApp product;
        product.id = u"cutter"_s;
        product.name = u"Cutter"_s;
        product.version = u"1.4.0"_s;
        // Another tab and an open product, so that the switch to Account and the closing of the
        // product can be seen below.
        navigation.setTab(Tab::Products);
        navigation.setSelected(product);
        world.links.receive({ QUrl(u"tavuri-portal://refresh"_s), QUrl(u"tavuri-portal://signin"_s) });
        // With no target named yet, running the links handles none of them and keeps both in the
        // queue.
        controller.runLinks();
        QCOMPARE(world.links.pending().size(), 2);
        QCOMPARE(navigation.tab(), Tab::Products);

        // Appearing names the target and drains: the refresh link (signed out) only brings
        // the Account page forward, with no product open, and the sign-in link starts a sign-in.
        QSignalSpy flows(world.account.get(), &AccountModel::flowChanged);
        controller.appear();
        QCOMPARE(world.links.target(), world.account.get());
        QVERIFY(QTest::qWaitFor([&] { return world.links.pending().isEmpty(); }, 10'000));
        QCOMPARE(navigation.tab(), Tab::Account);
        QVERIFY(!navigation.selected());
        QVERIFY(!flows.isEmpty());
        // Only asks that a flow is under way, as how far the sign-in has come depends on the
        // service's answers.
        QVERIFY(world.account->flow().kind() != AccountFlow::Idle);

        // A link arriving later is handled as it arrives.
        world.account->cancelFlow();
        // Moves away from Account first, or the check after the second link would pass without it
        // doing anything.
        navigation.setTab(Tab::Updates);
        world.links.receive({ QUrl(u"tavuri-portal://refresh"_s) });
        QVERIFY(QTest::qWaitFor([&] { return world.links.pending().isEmpty(); }, 10'000));
        QCOMPARE(navigation.tab(), Tab::Account);
        QVERIFY(world.settle());
    }
};

// Supplies main() and the application object behind qGuiApp. The moc file is included below
// because the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(TestContentController)
#include "test_contentcontroller.moc"
