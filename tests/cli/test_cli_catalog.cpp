// The catalog command and the devserver, both as real processes.
#include "support/testenv.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Run
{
    int code = -1;
    QJsonObject json;
};

Run runCli(const QUrl &base, const QStringList &arguments)
{
    QProcess cli;
    cli.start(
        TestPaths::bin() + u"/tavuri-portal-cli"_s, QStringList { u"--site-base"_s, base.toString() } + arguments);
    if (!cli.waitForFinished(30'000))
        return {};
    return { cli.exitCode(), QJsonDocument::fromJson(cli.readAllStandardOutput()).object() };
}

QJsonObject appById(const QJsonObject &output, const QString &id)
{
    for (const QJsonValue &app : output.value(u"apps"_s).toArray())
        if (app[u"id"_s].toString() == id)
            return app.toObject();
    return {};
}

} // namespace

class TestCliCatalog : public QObject
{
    Q_OBJECT

private:
    QProcess m_server;
    QUrl m_base;

    bool startServer(const QString &catalog)
    {
        m_server.start(TestPaths::bin() + u"/tavuri-devserver"_s, { u"--catalog"_s, catalog });
        if (!m_server.waitForReadyRead(10'000))
            return false;
        m_base = QUrl(QString::fromUtf8(m_server.readLine().trimmed()));
        return m_base.isValid() && m_base.host() == u"127.0.0.1"_s;
    }

    void stopServer()
    {
        m_server.kill();
        m_server.waitForFinished();
    }

private Q_SLOTS:
    void cleanup() { stopServer(); }

    void demoCatalogLiveThenCachedThenOffline()
    {
        TestEnv env;
        QVERIFY(startServer(TestPaths::source() + u"/tools/devserver/demo"_s));

        Run live = runCli(m_base, { u"catalog"_s, u"--json"_s });
        QCOMPARE(live.code, 0);
        QCOMPARE(live.json.value(u"fromCache"_s), QJsonValue(false));
        const QJsonObject cutter = appById(live.json, u"cutter"_s);
        QCOMPARE(cutter[u"pluginName"_s].toString(), u"Tavuri Cutter"_s);
        QCOMPARE(cutter[u"derived"_s][u"adobeName"_s].toString(), u"Tavuri Cutter"_s);
        QCOMPARE(cutter[u"resolved"_s][u"icon"_s].toString(), m_base.toString() + u"/products/cutter/icon.png"_s);
        QVERIFY(cutter[u"resolved"_s][u"logo"_s].isNull());
        QVERIFY(!cutter.contains(u"kind"_s)); // absent fields are left out
        QVERIFY(appById(live.json, u"cutter-windows"_s).isEmpty());
        QCOMPARE(appById(live.json, u"portal"_s)[u"derived"_s][u"isLauncher"_s], QJsonValue(true));
        QCOMPARE(appById(live.json, u"loom"_s)[u"derived"_s][u"isComingSoon"_s], QJsonValue(true));

        stopServer();
        Run cached = runCli(m_base, { u"catalog"_s, u"--json"_s });
        QCOMPARE(cached.code, 0);
        QCOMPARE(cached.json.value(u"fromCache"_s), QJsonValue(true));
        QCOMPARE(cached.json.value(u"apps"_s), live.json.value(u"apps"_s));

        TestEnv fresh; // a first start: no cache
        Run offline = runCli(m_base, { u"catalog"_s, u"--json"_s });
        QCOMPARE(offline.code, 2);
        QCOMPARE(offline.json,
            (QJsonObject { { u"error"_s, u"offline"_s }, { u"message"_s, u"Can't reach 127.0.0.1."_s } }));
    }

    void badArguments()
    {
        TestEnv env;
        QCOMPARE(runCli(QUrl(u"http://127.0.0.1:9"_s), { u"catalog"_s, u"--bogus"_s }).code, 2);
        QCOMPARE(runCli(QUrl(u"http://127.0.0.1:9"_s), { u"no-such-command"_s }).code, 2);
    }

    // The service serves files of its folder only, whatever the path says.
    void serverStaysInsideItsFolder()
    {
        TestEnv env;
        QVERIFY(startServer(TestPaths::source() + u"/tools/devserver/demo/apps"_s));
        QNetworkAccessManager network;
        const auto status = [&](const QString &path) {
            QUrl url = m_base;
            url.setPath(path, QUrl::TolerantMode);
            std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(url)));
            QSignalSpy finished(reply.get(), &QNetworkReply::finished);
            finished.wait(10'000);
            return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        };
        QCOMPARE(status(u"/catalog.json"_s), 200);
        QCOMPARE(status(u"/../products/cutter/icon.png"_s), 404);
        QCOMPARE(status(u"/%2e%2e/products/cutter/icon.png"_s), 404);
        QCOMPARE(status(u"/missing.json"_s), 404);
        QCOMPARE(status(u"/"_s), 404);
    }
};

QTEST_GUILESS_MAIN(TestCliCatalog)
#include "test_cli_catalog.moc"
