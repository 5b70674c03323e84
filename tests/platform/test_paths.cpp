#include "platform/paths.h"
#include "support/testenv.h"

#include <QDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestFolders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void foldersFollowTheEnvironment()
    {
        TestEnv env;
        QCOMPARE(Paths::cacheDir(), env.home() + u"/.cache/com.tavuri.launcher"_s);
        QCOMPARE(Paths::appSupportDir(), env.home() + u"/.local/share/com.tavuri.launcher"_s);
        QVERIFY(QDir(Paths::cacheDir()).exists());
        QVERIFY(QDir(Paths::appSupportDir()).exists());
        QCOMPARE(Paths::downloadsDir(), env.home() + u"/Downloads"_s);
        QCOMPARE(Paths::tempDir(), QDir(env.root() + u"/tmp"_s).canonicalPath());
    }

    void missingTemporaryFolderIsNeverTheRoot()
    {
        TestEnv env;
        qputenv("TMPDIR", QByteArray("/nonexistent/tavuri-test"));
        QCOMPARE(Paths::tempDir(), u"/tmp"_s);
    }
};

QTEST_GUILESS_MAIN(TestFolders)
#include "test_paths.moc"
