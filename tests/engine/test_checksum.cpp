// The file checksum: its digest of files around the read-buffer size, the comparison with a
// catalog's checksum, and the error for a file that cannot be read.
#include "engine/checksum.h"
#include "engine/launchererror.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestChecksum : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void checksum_data()
    {
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<QString>("digest");
        // Content: byte i is i % 251, then an "x" for the 1 MiB + 1 file.
        QTest::addRow("empty") << qsizetype(0) << u"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"_s;
        QTest::addRow("1 MiB") << qsizetype(1 << 20)
                               << u"631b84027d6b9e52b539c4e8373622d23032dfadc64d60af87339c9037e4f769"_s;
        QTest::addRow("1 MiB + 1") << qsizetype((1 << 20) + 1)
                                   << u"dfe27bed4d84285bea1478dae747a59590eb00652ddc3ce7c8a59856daea5e1a"_s;
    }

    void checksum()
    {
        QFETCH(qsizetype, size);
        QByteArray bytes(size, Qt::Uninitialized);
        for (qsizetype i = 0; i < size; ++i)
            bytes[i] = static_cast<char>(i < (1 << 20) ? i % 251 : 'x');
        QTemporaryDir dir;
        QFile file(dir.filePath(u"package.ccx"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        QTEST(sha256Hex(file.fileName()), "digest");
    }

    void matchesChecksum_data()
    {
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("matches");
        const QString digest = u"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"_s;
        QTest::addRow("same") << digest << true;
        QTest::addRow("upper case") << digest.toUpper() << true;
        QTest::addRow("another digest") << QString(digest).replace(0, 1, u'f') << false;
        QTest::addRow("no checksum") << QString() << false;
    }

    void matchesChecksum()
    {
        QFETCH(QString, expected);
        QFETCH(bool, matches);
        QTemporaryDir dir;
        QFile file(dir.filePath(u"package.ccx"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QCOMPARE(matchesSha256(file.fileName(), expected), matches);
    }

    void checksumOfUnreadable_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addRow("missing") << u"/nonexistent/package.dmg"_s;
        QTest::addRow("a folder") << u"/tmp"_s;
    }

    void checksumOfUnreadable()
    {
        QFETCH(QString, path);
        try {
            (void)sha256Hex(path);
            QFAIL("no error for an unreadable file");
        } catch (const FileError &error) {
            QVERIFY(!error.message().isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(TestChecksum)
#include "test_checksum.moc"
