// tavuri-portal-cli checksum, run as the maker runs it.
#include "engine/checksum.h"

#include "tests/support/cliprocess.h"
#include "tests/support/testenv.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestChecksumCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void printsTheEnginesDigest()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"Cutter 1.4.0.dmg"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(3 << 20, 'c'));
        file.close();

        const CliRun::Result plain = CliRun::run({ u"checksum"_s, path });
        QCOMPARE(plain.code, 0);
        QCOMPARE(plain.out, (sha256Hex(path) + u'\n').toUtf8());

        const CliRun::Result json = CliRun::run({ u"checksum"_s, u"--json"_s, path });
        QCOMPARE(json.code, 0);
        const QJsonObject object = QJsonDocument::fromJson(json.out).object();
        QCOMPARE(object[u"sha256"_s].toString(), sha256Hex(path));
        QCOMPARE(object[u"size"_s].toInteger(), qint64(3 << 20));
        QCOMPARE(object[u"file"_s].toString(), path);
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addRow("missing file") << QStringList { u"checksum"_s, u"/nonexistent/x.dmg"_s } << 1;
        QTest::addRow("no file named") << QStringList { u"checksum"_s } << 2;
        QTest::addRow("two files") << QStringList { u"checksum"_s, u"a"_s, u"b"_s } << 2;
    }

    void failures()
    {
        QFETCH(QStringList, arguments);
        const CliRun::Result run = CliRun::run(arguments);
        QTEST(run.code, "code");
        QVERIFY(run.out.isEmpty());
        QVERIFY(!run.err.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestChecksumCommand)
#include "test_checksumcommand.moc"
