// Premiere Pro detection: the Applications folder of a system root, and the stand-in Premiere Pro
// (and bundles made from its program) running as real processes.
#include "engine/premiere.h"
#include "platform/runningapps.h"
#include "platform/workspace.h"

#include "tests/support/demoroot.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Takes a fresh snapshot on each call, so it can serve as a condition that is polled.
bool listed(qint64 pid)
{
    const QList<RunningApp> apps = RunningApps::list();
    return std::any_of(apps.cbegin(), apps.cend(), [pid](const RunningApp &app) { return app.pid == pid; });
}

// Ends the process this test started, by its id, and waits until it is gone.
class Started
{
public:
    explicit Started(std::optional<qint64> pid) : m_pid(pid) { }
    // Stopping here ends the process even when a failed check leaves the test early.
    ~Started() { stop(); }
    // A copy would be a second owner that signals the same process id again.
    Started(const Started &) = delete;
    Started &operator=(const Started &) = delete;

    // Gives 0 when the application could not be opened and also after stop(), so callers check for
    // a value above 0.
    [[nodiscard]] qint64 pid() const { return m_pid.value_or(0); }
    bool stop()
    {
        // With no process left there is nothing to signal, so a second call succeeds at once. That
        // lets a test call stop() itself before the destructor does.
        if (!m_pid)
            return true;
        ::kill(static_cast<pid_t>(*m_pid), SIGTERM);
        // The id is copied because the member is cleared before the wait. Once cleared, it cannot
        // be signalled again, even if the system gives the number to another process.
        const qint64 pid = *m_pid;
        m_pid.reset();
        // The result is false if the process is still listed after five seconds.
        return QTest::qWaitFor([pid] { return !listed(pid); }, 5000);
    }

private:
    std::optional<qint64> m_pid;
};

bool makeBundle(const QString &bundle, const QString &identifier)
{
    const QString program = bundle + u"/Contents/MacOS/program"_s;
    // The folder must exist first, as neither the copy nor opening Info.plist creates it.
    QDir().mkpath(bundle + u"/Contents/MacOS"_s);
    if (!QFile::copy(DemoRoot::builtPremiereBundle() + u"/Contents/MacOS/Adobe Premiere Pro 2025"_s, program))
        return false;
    QFile plist(bundle + u"/Contents/Info.plist"_s);
    if (!plist.open(QIODevice::WriteOnly))
        return false;
    // A null identifier leaves the key out altogether. Escaping keeps the XML well formed: an
    // ampersand becomes &amp;.
    const QString key = identifier.isNull()
        ? QString()
        : u"<key>CFBundleIdentifier</key><string>%1</string>"_s.arg(identifier.toHtmlEscaped());
    plist.write((u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"_s + key
        + u"<key>CFBundleExecutable</key><string>program</string></dict></plist>\n"_s)
                    .toUtf8());
    return true;
}

} // namespace

// Checks two separate questions: which releases the Applications folder shows, decided by entry
// names, and whether Premiere Pro runs, decided by the processes' bundle identifiers and location.
// Both depend on the system root set in TestEnv. The process tests start real programs through
// Workspace and hold them in Started, so they end with the test.
class TestPremiere : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void installedApps_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("expected");
        QTest::addRow("no Applications folder") << QStringList { u"-"_s } << QStringList {};
        QTest::addRow("none installed") << QStringList { u"Adobe After Effects 2025"_s, u"Safari.app"_s }
                                        << QStringList {};
        // The newer release is given first, so the expected order comes from sorting and not from
        // the input.
        QTest::addRow("two releases, older first")
            << QStringList { u"Adobe Premiere Pro 2025"_s, u"Adobe Photoshop 2026"_s, u"Adobe Premiere Pro 2024"_s }
            << QStringList { u"Adobe Premiere Pro 2024"_s, u"Adobe Premiere Pro 2025"_s };
        QTest::addRow("extra words after the year")
            << QStringList { u"Adobe Premiere Pro 2025 (Beta)"_s, u"Adobe Premiere Pro 2025"_s }
            << QStringList { u"Adobe Premiere Pro 2025"_s, u"Adobe Premiere Pro 2025 (Beta)"_s };
        // A single entry passes. Both plain names lack a year and the third differs in case, while
        // a plain file is accepted and keeps its .app ending in the result.
        QTest::addRow("plain name, other case, file") << QStringList { u"Adobe Premiere Pro"_s,
            u"Adobe Premiere Pro.app"_s, u"adobe premiere pro 2025"_s, u"+Adobe Premiere Pro 2023.app"_s }
                                                      << QStringList { u"Adobe Premiere Pro 2023.app"_s };
    }

    void installedApps()
    {
        QFETCH(QStringList, entries);
        QTemporaryDir root;
        TestEnv env({}, root.path());
        for (const QString &entry : std::as_const(entries)) {
            // Skipping the dash creates nothing, so the Applications folder itself is missing in
            // that row.
            if (entry == u"-"_s)
                continue;
            // "+" marks a plain file rather than a folder.
            const QString path = root.path() + u"/Applications/"_s + QString(entry).remove(u'+');
            // Opening a file does not create its folder, so such an entry has to follow one that
            // made Applications.
            if (entry.startsWith(u'+')) {
                QFile file(path);
                QVERIFY(file.open(QIODevice::WriteOnly));
            } else {
                QVERIFY(QDir().mkpath(path));
            }
        }
        QTEST(Premiere::installedApps(), "expected");
    }

    void standInInstalledAndRunning()
    {
        QTemporaryDir dir;
        const QString root = dir.path() + u"/system"_s;
        QString error;
        QVERIFY2(DemoRoot::create(root, &error), qPrintable(error));
        TestEnv env({}, root);
        QCOMPARE(Premiere::installedApps(), QStringList { u"Adobe Premiere Pro 2025"_s });
        QVERIFY(!Premiere::isRunning());

        const QString bundle = DemoRoot::premiereBundle(root);
        Started premiere(Workspace::openApplication(bundle));
        QVERIFY(premiere.pid() > 0);
        // The new process may take a moment to show up, hence the repeated check.
        QTRY_VERIFY(Premiere::isRunning());
        const QList<RunningApp> apps = RunningApps::list();
        const auto app = std::find_if(
            apps.cbegin(), apps.cend(), [&](const RunningApp &each) { return each.pid == premiere.pid(); });
        // The iterator must point at an entry before the comparisons below read from it.
        QVERIFY(app != apps.cend());
        QCOMPARE(app->bundlePath, bundle);
        QCOMPARE(app->bundleIdentifier, u"com.adobe.PremierePro.25"_s);
        QCOMPARE(app->executable, bundle + u"/Contents/MacOS/Adobe Premiere Pro 2025"_s);

        // Opening a running application brings back the process already there.
        QCOMPARE(Workspace::openApplication(bundle + u"/"_s), premiere.pid());

        // Stopping explicitly waits until the process is gone, so the next check cannot still see
        // it.
        QVERIFY(premiere.stop());
        QVERIFY(!Premiere::isRunning());
    }

    // The identifier counts when it begins with com.adobe.PremierePro, in exactly this case,
    // whatever follows.
    void identifiers_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<bool>("premiere");
        QTest::addRow("a release") << u"com.adobe.PremierePro.24"_s << true;
        QTest::addRow("the prefix alone") << u"com.adobe.PremierePro"_s << true;
        QTest::addRow("further characters") << u"com.adobe.PremiereProBeta"_s << true;
        QTest::addRow("another application") << u"com.adobe.AfterEffects"_s << false;
        QTest::addRow("other case") << u"com.adobe.premierepro.25"_s << false;
        QTest::addRow("no identifier") << QString() << false;
    }

    void identifiers()
    {
        QFETCH(QString, identifier);
        QFETCH(bool, premiere);
        QTemporaryDir dir;
        TestEnv env({}, dir.path());
        // Neither the bundle's name nor its program's name mentions Premiere, so the identifier
        // has to decide.
        const QString bundle = dir.path() + u"/Applications/Some Tool.app"_s;
        QVERIFY(makeBundle(bundle, identifier));
        Started tool(Workspace::openApplication(bundle));
        QVERIFY(tool.pid() > 0);
        // This wait gives the rows that expect false their meaning: before the process is listed,
        // isRunning() would be false for any identifier.
        QTRY_VERIFY(listed(tool.pid()));
        for (const RunningApp &app : RunningApps::list()) {
            if (app.pid == tool.pid())
                QCOMPARE(app.bundleIdentifier, identifier.isNull() ? QString() : identifier);
        }
        QCOMPARE(Premiere::isRunning(), premiere);
    }

    void onlyInsideTheSystemRoot()
    {
        QTemporaryDir other;
        QTemporaryDir root;
        const QString bundle = other.path() + u"/Applications/Premiere.app"_s;
        QVERIFY(makeBundle(bundle, u"com.adobe.PremierePro.25"_s));
        // Being declared after the folders, this is destroyed before them, so the process ends
        // before its bundle is deleted.
        Started premiere(Workspace::openApplication(bundle));
        QVERIFY(premiere.pid() > 0);
        TestEnv env({}, other.path());
        QTRY_VERIFY(Premiere::isRunning());
        // Another root does not see it; the whole file system as the root does.
        env.setSystemRoot(root.path());
        // The process is still running here; just the root has changed.
        QVERIFY(!Premiere::isRunning());
        env.setSystemRoot(u"/"_s);
        QVERIFY(Premiere::isRunning());
    }

    void notApplications()
    {
        QTemporaryDir dir;
        // No Info.plist, and one that names a program that is not there.
        QVERIFY(QDir().mkpath(dir.path() + u"/Empty.app/Contents/MacOS"_s));
        // The negation tests for an empty optional, that is, for no process id having been
        // returned.
        QVERIFY(!Workspace::openApplication(dir.path() + u"/Empty.app"_s));
        const QString bundle = dir.path() + u"/Broken.app"_s;
        // makeBundle() writes a complete bundle, so deleting the program leaves a valid Info.plist
        // whose executable is missing.
        QVERIFY(makeBundle(bundle, u"com.tavuri.broken"_s));
        QVERIFY(QFile::remove(bundle + u"/Contents/MacOS/program"_s));
        QVERIFY(!Workspace::openApplication(bundle));
        // The test program itself lies in no bundle and is never listed.
        QVERIFY(!listed(QCoreApplication::applicationPid()));
    }
};

QTEST_GUILESS_MAIN(TestPremiere)
#include "test_premiere.moc"
