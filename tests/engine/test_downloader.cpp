// Downloads against a real server on 127.0.0.1 that can misbehave on purpose.
#include "engine/downloader.h"
#include "engine/launchererror.h"

#include "tests/support/rawhttpserver.h"
#include "tests/support/wait.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kConnection = u"Can't download right now. Check your internet connection. ("_s;

QByteArray body(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = static_cast<char>('a' + i % 26);
    return bytes;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestDownloader : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    RawHttpServer m_server;

    [[nodiscard]] QString target() const { return m_dir.filePath(u"package.dmg"_s); }
    // Everything in the download folder: a failure must leave nothing behind, not even hidden.
    [[nodiscard]] QStringList leftovers() const
    {
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    // The message of the LauncherError a download to target() throws, or "" on success.
    QString failure(const QUrl &url)
    {
        Downloader downloader(target());
        downloader.setLimits({ .stall = std::chrono::milliseconds(300), .total = std::chrono::seconds(30) });
        try {
            Test::waitFor(downloader.download(url));
        } catch (const LauncherError &error) {
            return error.message();
        }
        return {};
    }

private Q_SLOTS:
    void init()
    {
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
    }

    void withLength()
    {
        const QByteArray bytes = body(3'000'000);
        m_server.route(u"/big.dmg"_s, RawHttpServer::answer(200, bytes));
        QList<double> fractions;
        Downloader downloader(target());
        const QString file = Test::waitFor(
            downloader.download(m_server.url(u"/big.dmg"_s), [&](double fraction) { fractions.append(fraction); }));
        QCOMPARE(file, target());
        QVERIFY(readAll(file) == bytes);
        QVERIFY(!fractions.isEmpty());
        QCOMPARE(fractions.last(), 1.0);
        QVERIFY(std::is_sorted(fractions.cbegin(), fractions.cend()));
        QCOMPARE(leftovers(), QStringList { u"package.dmg"_s });
    }

    void withoutLength()
    {
        const QByteArray bytes = body(200'000);
        m_server.route(u"/open-ended"_s, RawHttpServer::answer(200, bytes, false));
        int reports = 0;
        Downloader downloader(target());
        Test::waitFor(downloader.download(m_server.url(u"/open-ended"_s), [&](double) { ++reports; }));
        QVERIFY(readAll(target()) == bytes);
        QCOMPARE(reports, 0);
    }

    void replacesOlderFile()
    {
        QFile old(target());
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older, longer download that must not survive in any part");
        old.close();
        m_server.route(u"/new.dmg"_s, RawHttpServer::answer(200, "new"));
        Downloader downloader(target());
        Test::waitFor(downloader.download(m_server.url(u"/new.dmg"_s)));
        QCOMPARE(readAll(target()), QByteArray("new"));
        QCOMPARE(leftovers(), QStringList { u"package.dmg"_s });
    }

    void refusedStatus_data()
    {
        QTest::addColumn<int>("status");
        QTest::addRow("404 with a page") << 404;
        QTest::addRow("206") << 206;
        QTest::addRow("500") << 500;
    }

    void refusedStatus()
    {
        QFETCH(int, status);
        // An older file at the destination stays as it was when the new download is refused.
        QFile old(target());
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("older");
        old.close();
        m_server.route(u"/refused"_s, RawHttpServer::answer(status, "<html><body>Not here</body></html>"));
        QCOMPARE(failure(m_server.url(u"/refused"_s)), u"The download failed (the server answered %1)."_s.arg(status));
        QCOMPARE(readAll(target()), QByteArray("older"));
        QCOMPARE(leftovers(), QStringList { u"package.dmg"_s });
    }

    void transportFailure_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("stall");
        const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n";
        QTest::addRow("stalls past the time-out") << head + body(5000) << true;
        QTest::addRow("cut in the middle") << head + body(5000) << false;
        QTest::addRow("stalls before answering") << QByteArray() << true;
        QTest::addRow("closes without answering") << QByteArray() << false;
    }

    void transportFailure()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, stall);
        m_server.route(u"/broken"_s, bytes, stall ? RawHttpServer::Then::Stall : RawHttpServer::Then::Close);
        const QString message = failure(m_server.url(u"/broken"_s));
        QVERIFY2(message.startsWith(kConnection) && message.endsWith(u')'), qPrintable(message));
        QVERIFY2(message.size() > kConnection.size() + 1, "the platform's reason is named");
        QCOMPARE(leftovers(), QStringList());
    }

    void closedPort()
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        const QString message = failure(QUrl(u"http://127.0.0.1:%1/x.dmg"_s.arg(port)));
        QCOMPARE(message, kConnection + u"Connection refused)"_s);
        QCOMPARE(leftovers(), QStringList());
    }

    void missingFolder()
    {
        m_server.route(u"/ok"_s, RawHttpServer::answer(200, "fine"));
        Downloader downloader(m_dir.filePath(u"gone/package.dmg"_s));
        QVERIFY_THROWS_EXCEPTION(FileError, Test::waitFor(downloader.download(m_server.url(u"/ok"_s))));
    }
};

QTEST_GUILESS_MAIN(TestDownloader)
#include "test_downloader.moc"
