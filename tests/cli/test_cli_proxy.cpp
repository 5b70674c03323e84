// tavuri-portal-cli behind a proxy, as in a company network: http_proxy names a proxy of the
// test's own, which serves the catalog and the package from the local service.
#include "support/forwardproxy.h"
#include "tests/launcher/shop.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestCliProxy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void catalogAndPackageGoThroughTheProxy()
    {
        Shop shop(Shop::Server::Process);
        QVERIFY2(shop.problem().isEmpty(), qPrintable(shop.problem()));
        const Shop::Package package = shop.package(u"Quillmark"_s, u"1.2.0"_s);
        shop.publish({ Shop::plugin(u"quill"_s, u"Quillmark"_s, u"1.2.0"_s, package) });
        ForwardProxy proxy;
        // Qt never sends a loopback address or "localhost" through a proxy, so the service is
        // named by the unspecified address: a client that ignored the proxy would still reach
        // this machine only (and the proxy would see nothing), one that uses it never looks the
        // name up.
        QUrl base = shop.base();
        base.setHost(u"0.0.0.0"_s);

        QProcess cli;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"http_proxy"_s, proxy.url().toString());
        for (const QString &name : { u"no_proxy"_s, u"NO_PROXY"_s, u"HTTP_PROXY"_s, u"all_proxy"_s, u"ALL_PROXY"_s })
            environment.remove(name);
        cli.setProcessEnvironment(environment);
        cli.start(TestPaths::bin() + u"/tavuri-portal-cli"_s,
            { u"--site-base"_s, base.toString(), u"--system-root"_s, shop.systemRoot(), u"install"_s, u"quill"_s,
                u"--json"_s });
        QSignalSpy finished(&cli, &QProcess::finished);
        QVERIFY2(finished.wait(120'000), "the CLI did not finish");
        QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
        QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());

        const QString origin = u"http://0.0.0.0:%1"_s.arg(base.port());
        QVERIFY2(proxy.requests().contains(u"GET "_s + origin + u"/apps/catalog.json"_s),
            qPrintable(proxy.requests().join(u", "_s)));
        QVERIFY2(
            proxy.requests().contains(u"GET "_s + origin + package.path), qPrintable(proxy.requests().join(u", "_s)));
    }
};

QTEST_GUILESS_MAIN(TestCliProxy)
#include "test_cli_proxy.moc"
