// The demo system root end to end: every plug-in of the demo site is fetched by the engine,
// handed to the stand-in agent in a root made by scripts/demo-root, listed under its Adobe name
// and removed again; Premiere Pro is seen installed there.
#include "engine/engine.h"
#include "engine/launchererror.h"
#include "engine/premiere.h"
#include "engine/upia.h"

#include "tests/support/demoroot.h"
#include "tests/support/demosite.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Takes the demo plug-ins through the full cycle in one system root: create the root, fetch,
// install, list, remove. The steps build on each other, so the root must be set in the environment
// before Premiere or Upia is asked anything.
class TestDemoRoot : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void installsAndRemovesEveryDemoPlugin()
    {
        if (!DemoSite::canUnpack())
            QSKIP("7zz (Debian package 7zip) is not installed");
        DemoSite site;
        QVERIFY(site.listen());
        TestEnv &env = site.env();
        const QString root = site.systemRoot();
        QString error;
        QVERIFY2(DemoRoot::create(root, &error), qPrintable(error));
        env.setSystemRoot(root);
        QVERIFY(QFileInfo(root + u"/usr/bin/hdiutil"_s).isExecutable());
        QCOMPARE(Premiere::installedApps(), QStringList { u"Adobe Premiere Pro 2025"_s });
        // An empty start matters because the listing after the installs is compared as a whole.
        QVERIFY(Upia::installedPremierePlugins().isEmpty());

        const QList<DemoSite::Fetched> plugins = site.fetchPlugins(&error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY2(plugins.size() >= 2, "the demo offers at least a bare package and a disk image");
        QMap<QString, QString> expected;
        for (const DemoSite::Fetched &plugin : plugins) {
            try {
                // installCCX() returns the installed version, which must match the one the site
                // offers.
                QCOMPARE(Engine::installCCX(plugin.ccx, plugin.app.adobeName()), plugin.app.version);
            } catch (const Error &failure) {
                QFAIL(qPrintable(plugin.app.id + u": "_s + failure.message()));
            }
            // The package is needed only until the install returns, so its work folder can go
            // here.
            QDir(plugin.workDir).removeRecursively();
            expected.insert(plugin.app.adobeName(), plugin.app.version);
        }
        // Comparing whole maps checks names and versions together, and also catches a plug-in that
        // should not be there.
        QCOMPARE(Upia::installedPremierePlugins(), expected);

        // The loop walks the expected names rather than the live listing, which shrinks with each
        // removal.
        for (auto plugin = expected.cbegin(); plugin != expected.cend(); ++plugin) {
            try {
                Engine::remove(plugin.key());
            } catch (const LauncherError &failure) {
                QFAIL(qPrintable(failure.message()));
            }
        }
        QVERIFY(Upia::installedPremierePlugins().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDemoRoot)
#include "test_demo_root.moc"
