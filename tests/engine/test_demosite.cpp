// The demo site made at build time, served by the devserver: every package its catalog offers
// for this system is fetched by the engine into a work folder, verified and unpacked, and holds
// a manifest under the name the installer agent will list it by.
#include "engine/shell.h"

#include "tests/support/demosite.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestDemoSite : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void packages()
    {
        if (!DemoSite::canUnpack())
            QSKIP("7zz (Debian package 7zip) is not installed");
        DemoSite site;
        QVERIFY(site.listen());
        TestEnv &env = site.env();
        const QString root = site.systemRoot();
        QVERIFY(QDir().mkpath(root + u"/usr/bin"_s));
        QVERIFY(QFile::link(TestPaths::bin() + u"/tavuri-hdiutil"_s, root + u"/usr/bin/hdiutil"_s));
        env.setSystemRoot(root);

        QString error;
        const QList<DemoSite::Fetched> plugins = site.fetchPlugins(&error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY2(plugins.size() >= 2, "the demo offers at least a bare package and a disk image");
        bool sawImage = false;
        for (const DemoSite::Fetched &plugin : plugins) {
            const QString &ccx = plugin.ccx;
            QVERIFY2(ccx.startsWith(plugin.workDir + u'/') && ccx.endsWith(u".ccx"_s), qPrintable(ccx));
            sawImage = sawImage || plugin.app.downloadPath().endsWith(u".dmg"_s);

            const ShellResult manifest
                = shell(QStandardPaths::findExecutable(u"7zz"_s), { u"x"_s, u"-so"_s, ccx, u"manifest.json"_s });
            QCOMPARE(manifest.code, 0);
            const QJsonObject object = QJsonDocument::fromJson(manifest.output.toUtf8()).object();
            QCOMPARE(object[u"name"_s].toString(), plugin.app.adobeName());
            QCOMPARE(object[u"version"_s].toString(), plugin.app.version);
            QCOMPARE(object[u"host"_s][u"app"_s].toString(), u"premierepro"_s);
            QVERIFY(!object[u"id"_s].toString().isEmpty());
            QVERIFY(object[u"manifestVersion"_s].isDouble());
            QDir(plugin.workDir).removeRecursively();
        }
        QVERIFY(sawImage);
    }
};

QTEST_GUILESS_MAIN(TestDemoSite)
#include "test_demosite.moc"
