#include "launcher/launcher.h"

#include "catalog/catalogstore.h"
#include "engine/premiere.h"
#include "platform/workspace.h"
#include "shop.h"
#include "support/demoroot.h"

#include "dock.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QSignalSpy>
#include <QTest>

#include <signal.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QJsonObject launcherEntry(const QString &version)
{
    return { { u"id"_s, u"portal"_s }, { u"name"_s, u"Tavuri Portal"_s }, { u"kind"_s, u"launcher"_s },
        { u"version"_s, version }, { u"download"_s, u"/products/portal.dmg"_s }, { u"sha256"_s, u"00"_s } };
}

QStringList ids(const QList<CatalogApp> &apps)
{
    QStringList result;
    for (const CatalogApp &app : apps)
        result.append(app.id);
    return result;
}

} // namespace

class TestLauncher : public ShopTest
{
    Q_OBJECT

private Q_SLOTS:
    void initialState()
    {
        Launcher launcher;
        QVERIFY(!launcher.loaded());
        QVERIFY(!launcher.busy());
        QVERIFY(!launcher.overallProgress());
        QCOMPARE(launcher.premiereApps(), QStringList { u"Adobe Premiere Pro 2025"_s });
        QVERIFY(launcher.upiaFound());
        QCOMPARE(launcher.currentVersion(), u"0"_s); // the test runs from no bundle
        CatalogApp app;
        app.id = u"x"_s;
        app.name = u"X"_s;
        app.version = u"1.0"_s;
        QCOMPARE(launcher.rowFor(app), Row::checking());
        QVERIFY(launcher.updates().isEmpty());
    }

    // Rows, updates and the badge from a real catalog and the agent's real list.
    void derivedValuesAndBadge()
    {
        Shop &shop = *m_shop;
        QVERIFY(shop.preinstall(u"Quill Pro"_s, u"1.2"_s));
        QVERIFY(shop.preinstall(u"Ferrowave"_s, u"1.2"_s));
        QVERIFY(shop.preinstall(u"Lumidesk"_s, u"2.0"_s));
        QVERIFY(shop.preinstall(u"Hidden"_s, u"1.0"_s));
        const Shop::Package any = shop.file(u"any.ccx"_s, "x");
        QJsonObject quill = Shop::plugin(u"quill"_s, u"Quill"_s, u"1.10"_s, any);
        quill.insert(u"pluginName"_s, u"Quill Pro"_s);
        QJsonObject hidden = Shop::plugin(u"hidden"_s, u"Hidden"_s, u"9"_s, any);
        hidden.insert(u"pluginName"_s, u"Hidden Pro"_s); // listed by the agent under its name only
        const QJsonObject same = Shop::plugin(u"ferrowave"_s, u"Ferrowave"_s, u"1.2.0"_s, any);
        const QJsonObject lumi = Shop::plugin(u"lumidesk"_s, u"Lumidesk"_s, u"2.1"_s, any);
        const QJsonObject notInstalled = Shop::plugin(u"nova"_s, u"Nova"_s, u"1.0"_s, any);
        // Installed at a version newer than the catalog's: no update is offered.
        QVERIFY(shop.preinstall(u"Retro"_s, u"2.0"_s));
        const QJsonObject older = Shop::plugin(u"retro"_s, u"Retro"_s, u"1.9.9"_s, any);
        QJsonObject photoshop = Shop::plugin(u"ps"_s, u"For Photoshop"_s, u"1.0"_s, any);
        photoshop.insert(u"kind"_s, u"photoshop-plugin"_s);
        shop.publish({ quill, hidden, same, launcherEntry(u"1.0"_s), lumi, notInstalled, photoshop, older });

        Dock dock;
        const bool watching = dock.listen();

        Launcher launcher;
        QSignalSpy refreshing(&launcher, &Launcher::refreshingChanged);
        QCoro::waitFor(launcher.refresh());
        QCOMPARE(refreshing.size(), 2);
        QVERIFY(!launcher.refreshing());
        QVERIFY(launcher.loaded());
        QVERIFY(launcher.lastChecked());
        QVERIFY(!launcher.loadError());
        QVERIFY(!launcher.offlineNote());

        QCOMPARE(ids(launcher.plugins()),
            (QStringList { u"quill"_s, u"hidden"_s, u"ferrowave"_s, u"lumidesk"_s, u"nova"_s, u"retro"_s }));
        const auto app = [&](const QString &id) {
            return launcher.plugins().at(ids(launcher.plugins()).indexOf(id));
        };
        QCOMPARE(launcher.rowFor(app(u"quill"_s)), Row::installed(u"1.2"_s));
        QCOMPARE(launcher.rowFor(app(u"hidden"_s)), Row::notInstalled());
        QCOMPARE(launcher.rowFor(app(u"ferrowave"_s)), Row::installed(u"1.2"_s));
        QCOMPARE(launcher.rowFor(app(u"nova"_s)), Row::notInstalled());
        QCOMPARE(launcher.rowFor(app(u"retro"_s)), Row::installed(u"2.0"_s));
        QVERIFY(!launcher.updateAvailable(app(u"retro"_s)));
        QCOMPARE(ids(launcher.updates()), (QStringList { u"quill"_s, u"lumidesk"_s }));
        QCOMPARE(
            ids(launcher.installedPlugins()), (QStringList { u"quill"_s, u"ferrowave"_s, u"lumidesk"_s, u"retro"_s }));
        QVERIFY(launcher.selfUpdate());
        QCOMPARE(launcher.updatesCount(), 3);

        // The properties QML reads carry the same state.
        QCOMPARE(launcher.property("updatesCount").toInt(), 3);
        QCOMPARE(launcher.property("plugins").toList().size(), 6);
        QCOMPARE(
            launcher.property("plugins").toList().first().toMap().value(u"adobeName"_s).toString(), u"Quill Pro"_s);
        QVERIFY(!launcher.property("offlineNote").isValid());
        QCOMPARE(launcher.row(u"quill"_s).version, u"1.2"_s);

        if (!watching)
            QSKIP("no session bus: the badge is not checked (run under dbus-run-session)");
        QTRY_COMPARE(dock.updates.size(), 1);
        QCOMPARE(Dock::properties(dock.updates.last()).value(u"count"_s).toLongLong(), 3);
        QCOMPARE(Dock::properties(dock.updates.last()).value(u"count-visible"_s).toBool(), true);

        // Nothing pending: the badge goes away.
        shop.publish({ same });
        QCoro::waitFor(launcher.refresh());
        QCOMPARE(launcher.updatesCount(), 0);
        QTRY_COMPARE(dock.updates.size(), 2);
        QCOMPARE(Dock::properties(dock.updates.last()).value(u"count"_s).toLongLong(), 0);
        QCOMPARE(Dock::properties(dock.updates.last()).value(u"count-visible"_s).toBool(), false);
    }

    void selfUpdateIsTheFirstLauncherEntry_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("offered");
        QTest::addRow("first newer") << u"0.1"_s << u"0"_s << true;
        QTest::addRow("first same, second newer") << u"0"_s << u"9.9"_s << false;
        QTest::addRow("first same as running") << u"0.0"_s << u""_s << false;
    }

    void selfUpdateIsTheFirstLauncherEntry()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, offered);
        Shop &shop = *m_shop;
        QJsonArray apps { launcherEntry(first) };
        if (!second.isEmpty())
            apps.append(launcherEntry(second));
        shop.publish(apps);
        Launcher launcher;
        QCoro::waitFor(launcher.refresh());
        QCOMPARE(launcher.selfUpdate().has_value(), offered);
        if (offered)
            QCOMPARE(launcher.selfUpdate()->version, first);
        QCOMPARE(launcher.updatesCount(), offered ? 1 : 0);
    }

    void offlineFirstStartShowsPlaceholders()
    {
        TestEnv env(QUrl(u"http://127.0.0.1:9"_s));
        Launcher launcher;
        QCoro::waitFor(launcher.refresh());
        QCOMPARE(ids(launcher.apps()), (QStringList { u"quillmark"_s, u"ferrowave"_s, u"lumidesk"_s }));
        for (const CatalogApp &app : launcher.apps()) {
            QVERIFY(app.isPlugin());
            QVERIFY(app.isComingSoon());
            QCOMPARE(app.version, u"0"_s);
        }
        QCOMPARE(launcher.apps().at(1).name, u"Ferrowave"_s);
        QCOMPARE(launcher.loadError(), u"Can't reach 127.0.0.1."_s);
        QVERIFY(!launcher.offlineNote());
        QVERIFY(launcher.loaded());
    }

    void failedRefreshKeepsTheList()
    {
        Shop &shop = *m_shop;
        shop.publish({ Shop::plugin(u"nova"_s, u"Nova"_s, u"1.0"_s, shop.file(u"n.ccx"_s, "n")) });
        Launcher launcher;
        QCoro::waitFor(launcher.refresh());
        QCOMPARE(ids(launcher.apps()), QStringList { u"nova"_s });

        // Offline with the cache: the cached list and the offline note.
        const QUrl live = shop.base();
        shop.env().setSiteBase(QUrl(u"http://127.0.0.1:9"_s));
        QCoro::waitFor(launcher.refresh());
        QCOMPARE(ids(launcher.apps()), QStringList { u"nova"_s });
        QCOMPARE(
            launcher.offlineNote(), u"You're offline, so this is the list from the last time you were connected."_s);
        QVERIFY(!launcher.loadError());

        // Without the cache the load fails: the list and the note stay, the error shows.
        QVERIFY(QFile::remove(CatalogStore::cacheFile()));
        QCoro::waitFor(launcher.refresh());
        QCOMPARE(ids(launcher.apps()), QStringList { u"nova"_s });
        QVERIFY(launcher.offlineNote());
        QCOMPARE(launcher.loadError(), u"Can't reach 127.0.0.1."_s);

        // Back online: both notes clear.
        shop.env().setSiteBase(live);
        QCoro::waitFor(launcher.refresh());
        QVERIFY(!launcher.loadError());
        QVERIFY(!launcher.offlineNote());
    }

    void oneRefreshAtATime()
    {
        Shop &shop = *m_shop;
        shop.publish({});
        Launcher launcher;
        QSignalSpy checked(&launcher, &Launcher::lastCheckedChanged);
        auto first = launcher.refresh();
        QVERIFY(launcher.refreshing());
        QCoro::waitFor(launcher.refresh()); // returns at once
        QVERIFY(launcher.refreshing());
        QCoro::waitFor(std::move(first));
        QCOMPARE(checked.size(), 1);
    }

    // What a page reads through QML, while an install runs.
    void readableFromQml()
    {
        Shop &shop = *m_shop;
        shop.publish(
            { Shop::plugin(u"quill"_s, u"Quillmark"_s, u"1.2.0"_s, shop.package(u"Quillmark"_s, u"1.2.0"_s)) });
        Launcher launcher;
        QCoro::waitFor(launcher.refresh());
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(u"launcher"_s, &launcher);
        const auto eval = [&](const QString &code) {
            QQmlExpression expression(engine.rootContext(), nullptr, code);
            QVariant value = expression.evaluate();
            if (expression.hasError())
                qWarning() << expression.error().toString();
            return value;
        };
        QCOMPARE(eval(u"launcher.plugins[0].name + ' ' + launcher.plugins[0].isComingSoon"_s).toString(),
            u"Quillmark false"_s);
        QCOMPARE(eval(u"launcher.row('quill').name"_s).toString(), u"notInstalled"_s);
        QCOMPARE(eval(u"launcher.offlineNote === undefined && launcher.selfUpdate === undefined"_s).toBool(), true);

        launcher.startInstall(u"quill"_s);
        QCOMPARE(eval(u"launcher.busy"_s).toBool(), true);
        QCOMPARE(
            eval(u"launcher.ops.quill.verb + ' ' + launcher.ops.quill.stage"_s).toString(), u"Installing Starting…"_s);
        QCOMPARE(eval(u"launcher.overallProgress"_s).toDouble(), 0.01);
        QTRY_VERIFY_WITH_TIMEOUT(!launcher.busy(), 20000);
        QCOMPARE(eval(u"launcher.activity[0].text"_s).toString(), u"Installed Quillmark 1.2.0"_s);
        QCOMPARE(eval(u"launcher.activity[0].id.length"_s).toInt(), 36);
        QCOMPARE(eval(u"launcher.messages.quill.indexOf('is installed') > 0"_s).toBool(), true);
        QCOMPARE(eval(u"launcher.installed['Quillmark']"_s).toString(), u"1.2.0"_s);
    }

    void openPremiereOpensTheNewestRelease()
    {
        Shop &shop = *m_shop;
        // An older release folder without a program: opening it would fail.
        QVERIFY(QDir().mkpath(shop.systemRoot() + u"/Applications/Adobe Premiere Pro 2024"_s));
        Launcher launcher;
        QCOMPARE(launcher.premiereApps(), (QStringList { u"Adobe Premiere Pro 2024"_s, u"Adobe Premiere Pro 2025"_s }));
        QVERIFY(!Premiere::isRunning());
        launcher.openPremiere();
        QTRY_VERIFY(Premiere::isRunning());
        // Opening again answers with the running process, which the test then ends.
        const auto pid = Workspace::openApplication(DemoRoot::premiereBundle(shop.systemRoot()));
        QVERIFY(pid);
        ::kill(pid_t(*pid), SIGTERM);
        QTRY_VERIFY(!Premiere::isRunning());
    }
};

QTEST_GUILESS_MAIN(TestLauncher)
#include "test_launcher.moc"
