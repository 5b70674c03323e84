/*
 * Checks how settings are put together from defaults, environment variables and command-line
 * options, and how the loaded values are then used to build paths and fill in texts. The
 * table-driven test feeds each row's variable and arguments to Settings::load() and compares the
 * fields, the arguments left over and whether an error was reported. Every test starts from a
 * cleared environment.
 */
#include "platform/settings.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each data row too, so a base set by one row, or by the shell that
    // started the test, doesn't leak into the next.
    void init()
    {
        qunsetenv("TAVURI_SITE_BASE");
        qunsetenv("TAVURI_SITE_NAME");
        qunsetenv("TAVURI_SYSTEM_ROOT");
    }

    void load_data()
    {
        // The first two columns are input, the others what is expected. An empty envBase leaves
        // the variable unset.
        QTest::addColumn<QByteArray>("envBase");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QStringList>("rest");
        QTest::addColumn<bool>("error");

        QTest::addRow("defaults") << QByteArray() << QStringList { u"list"_s } << u"https://tavuri.example"_s
                                  << u"tavuri.example"_s << u"/"_s << QStringList { u"list"_s } << false;
        // The trailing slash is dropped from the base, and the name is the host alone, without the
        // port.
        QTest::addRow("environment") << QByteArray("http://127.0.0.1:8080/") << QStringList {}
                                     << u"http://127.0.0.1:8080"_s << u"127.0.0.1"_s << u"/"_s << QStringList {}
                                     << false;
        // The path /x stays in the base but not in the name. The option and its value are taken
        // out of the arguments, leaving only "list".
        QTest::addRow("option beats environment")
            << QByteArray("http://127.0.0.1:8080") << QStringList { u"--site-base"_s, u"https://a.test/x"_s, u"list"_s }
            << u"https://a.test/x"_s << u"a.test"_s << u"/"_s << QStringList { u"list"_s } << false;
        QTest::addRow("equals form and name")
            << QByteArray() << QStringList { u"--site-name=Tavuri"_s, u"--system-root=/tmp/root/"_s, u"--json"_s }
            << u"https://tavuri.example"_s << u"Tavuri"_s << u"/tmp/root"_s << QStringList { u"--json"_s } << false;
        // The lone option is still consumed, and the base stays at its default beside the error.
        QTest::addRow("missing value") << QByteArray() << QStringList { u"--site-base"_s }
                                       << u"https://tavuri.example"_s << u"tavuri.example"_s << u"/"_s << QStringList {}
                                       << true;
        QTest::addRow("not a web address") << QByteArray("file:///etc") << QStringList {} << u"https://tavuri.example"_s
                                           << u"tavuri.example"_s << u"/"_s << QStringList {} << true;
    }

    void load()
    {
        QFETCH(QByteArray, envBase);
        QFETCH(QStringList, arguments);
        if (!envBase.isEmpty())
            qputenv("TAVURI_SITE_BASE", envBase);
        QString error;
        // load() removes the options it knows from the list passed in, so "rest" is compared with
        // the same variable afterwards.
        const Settings settings = Settings::load(arguments, &error);
        QTEST(settings.siteBase.toString(), "base");
        QTEST(settings.siteName, "name");
        QTEST(settings.systemRoot, "root");
        QTEST(arguments, "rest");
        QTEST(!error.isEmpty(), "error");
    }

    void systemPathAndSite()
    {
        QStringList arguments { u"--system-root"_s, u"/tmp/demo"_s, u"--site-name"_s, u"example.org"_s };
        const Settings settings = Settings::load(arguments);
        QCOMPARE(settings.systemPath(u"/usr/bin/hdiutil"), u"/tmp/demo/usr/bin/hdiutil"_s);
        QCOMPARE(settings.fill(u"Can't reach {site}. {site}"_s), u"Can't reach example.org. example.org"_s);

        QStringList none;
        // With the default root "/", the path comes back unchanged, without a doubled slash.
        QCOMPARE(Settings::load(none).systemPath(u"/Applications"), u"/Applications"_s);
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
