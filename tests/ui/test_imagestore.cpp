/*
 * Checks how images are fetched over HTTP, kept on disk and shown, with servers on the local host
 * standing in for the web service. Image bytes travel from a server through ImageStore::fetch into
 * a file named after the URL, and are read back by ImageStore::cached or shown by a CachedPicture.
 * Tests that touch the disk create a TestEnv first, because its home holds the image directory.
 * Seeded and served copies differ in colour or bytes, which tells a test which one it is looking
 * at. The later tests load whole QML components and follow their fallbacks by object name and by
 * request counts.
 */
#include "catalog/catalogapp.h"
#include "tests/support/faults.h"
#include "tests/support/rawhttpserver.h"
#include "tests/support/testenv.h"
#include "tests/support/wait.h"
#include "ui/cachedpicture.h"
#include "ui/imagestore.h"
#include "ui/ui.h"

#include <QBuffer>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// Encodes a single-colour 8 × 8 picture in memory. PNG is lossless, so a pixel read back later can
// be compared exactly with the colour given here.
QByteArray pngBytes(QColor colour)
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The web service for images: answers by path, counts the requests it gets, and can go away.
class ImageServer
{
public:
    // Each <arg> matches one path segment, so one route is needed for each depth in use:
    // /logo.png, /img/icon.png and /products/cutter/icon.png. A deeper path would bypass answer()
    // and not be counted.
    ImageServer()
    {
        m_server.route(u"/<arg>"_s,
            [this](const QString &, const QHttpServerRequest &request) { return answer(request.url().path()); });
        m_server.route(u"/<arg>/<arg>"_s, [this](const QString &, const QString &, const QHttpServerRequest &request) {
            return answer(request.url().path());
        });
        m_server.route(u"/<arg>/<arg>/<arg>"_s,
            [this](const QString &, const QString &, const QString &, const QHttpServerRequest &request) {
                return answer(request.url().path());
            });
        // No port is named, so the system picks a free one and test programs can run side by side.
        // url() builds its addresses from the port returned here.
        m_port = m_server.listen(QHostAddress::LocalHost);
    }

    // The path must start with a slash; an empty one gives the bare base address, which TestEnv
    // takes in the icon tests.
    [[nodiscard]] QUrl url(const QString &path) const { return QUrl(u"http://127.0.0.1:%1%2"_s.arg(m_port).arg(path)); }
    // A path that was never requested counts as 0, so tests can also assert that no request was
    // made.
    [[nodiscard]] int hits(const QString &path) const { return m_hits.value(path); }
    // Closes the listening sockets so that new connections are refused. The port stays known, and
    // url() still gives the address under which a picture was cached.
    void stop()
    {
        for (QTcpServer *server : m_server.servers())
            server->close();
    }

    QHash<QString, QByteArray> images; // path → body served with 200

private:
    QHttpServerResponse answer(const QString &path)
    {
        // Counted before the answer is chosen, so 304 and 404 replies count as well.
        m_hits[path] += 1;
        // Looked up at request time, so a test may add images after the server has started
        // listening. Registered images win over the special paths below.
        if (images.contains(path))
            return QHttpServerResponse("image/png", images.value(path));
        if (path == u"/notmodified"_s)
            return QHttpServerResponse(QHttpServerResponder::StatusCode::NotModified);
        if (path == u"/text"_s)
            return QHttpServerResponse("text/plain", "not an image");
        return QHttpServerResponse(QHttpServerResponder::StatusCode::NotFound);
    }

    QHttpServer m_server;
    quint16 m_port = 0;
    QHash<QString, int> m_hits;
};

// Creates the item as the QML engine would: properties set between classBegin and componentComplete.
void startLoading(CachedPicture &picture, const QUrl &url)
{
    // The calls go through the base class, where both functions are public, whatever access
    // CachedPicture gives its overrides.
    auto *status = static_cast<QQmlParserStatus *>(&picture);
    status->classBegin();
    picture.setUrl(url);
    status->componentComplete();
}

// A copy of `url` cached by an earlier run.
bool putInCache(const QUrl &url, const QByteArray &bytes)
{
    // Uses the store's own path for the URL, so a later lookup finds this file. A failed open or a
    // short write gives false, and the file is flushed and closed on return.
    QFile file(ImageStore::file(url));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QImage fetched(const QUrl &url)
{
    // ImageServer runs on this same thread, so the wait has to keep events flowing or the request
    // would never be answered.
    return Test::waitFor(ImageStore::fetch(url));
}

// Every picture of a view's scene.
QList<CachedPicture *> pictures(const QQuickView &view)
{
    return view.rootObject()->findChildren<CachedPicture *>();
}

} // namespace

class TestImageStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fileNames_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addRow("plain") << QUrl(u"https://tavuri.example/products/cutter/icon.png"_s);
        QTest::addRow("query and unicode") << QUrl(u"https://tavuri.example/a b/é.png?x=1&y=ü"_s);
        // A 4000-character path is far beyond the 255 bytes common file systems allow for a name,
        // so the URL itself could not serve as one.
        QTest::addRow("very long") << QUrl(u"https://tavuri.example/"_s + QString(4000, u'x'));
    }
    void fileNames()
    {
        QFETCH(QUrl, url);
        TestEnv env;
        const QString name = ImageStore::fileName(url);
        // Hex digits alone mean no slash, dot or query character from the URL can reach the file
        // system.
        QVERIFY(QRegularExpression(u"^[0-9a-f]{24}$"_s).match(name).hasMatch());
        QCOMPARE(ImageStore::file(url), env.home() + u"/.cache/com.tavuri.launcher/images/"_s + name);
        // Nothing has been stored yet: asking for the path is enough to create the directory.
        // putInCache relies on this when it opens its file.
        QVERIFY(QDir(env.home() + u"/.cache/com.tavuri.launcher/images"_s).exists());
    }

    void knownDigest()
    {
        // sha256("https://tavuri.example/icon.png"), first 24 hex digits.
        QCOMPARE(ImageStore::fileName(QUrl(u"https://tavuri.example/icon.png"_s)),
            QString::fromLatin1(QCryptographicHash::hash("https://tavuri.example/icon.png", QCryptographicHash::Sha256)
                                    .toHex()
                                    .left(24)));
    }

    void fetchStoresWhatTheServerSent()
    {
        TestEnv env;
        ImageServer server;
        const QByteArray body = pngBytes(Qt::red);
        server.images.insert(u"/logo.png"_s, body);
        const QUrl url = server.url(u"/logo.png"_s);
        const QImage image = fetched(url);
        QCOMPARE(image.size(), QSize(8, 8));
        QFile stored(ImageStore::file(url));
        QVERIFY(stored.open(QIODevice::ReadOnly));
        // Compares the raw bytes: the store keeps the body as it was sent, not a re-encoded
        // picture.
        QCOMPARE(stored.readAll(), body);
        QCOMPARE(ImageStore::cached(url).pixelColor(0, 0), QColor(Qt::red));
        // No temporary files are left beside it.
        QCOMPARE(QDir(ImageStore::dir()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    void failures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addRow("304") << u"/notmodified"_s;
        QTest::addRow("404") << u"/missing.png"_s;
        QTest::addRow("not an image") << u"/text"_s;
    }
    // The null result and the surviving blue pixel together show that a failed fetch reports
    // failure instead of handing out the old copy. The single hit shows that it does not retry.
    void failures()
    {
        QFETCH(QString, path);
        TestEnv env;
        ImageServer server;
        const QUrl url = server.url(path);
        // A cached copy from earlier is neither replaced nor removed by a failed fetch.
        QVERIFY(putInCache(url, pngBytes(Qt::blue)));
        QVERIFY(fetched(url).isNull());
        QCOMPARE(server.hits(path), 1);
        QCOMPARE(ImageStore::cached(url).pixelColor(0, 0), QColor(Qt::blue));
    }

    // The service misbehaving on the way to a good image: no picture, the cached copy kept as it
    // was, and never a request to another host. (Time-outs are the network policy's, tested with
    // the downloads.)
    void faults_data()
    {
        using Faults::Fault;
        QTest::addColumn<int>("fault"); // -1: a good image larger than the cap
        QTest::addRow("reset mid-body") << int(Fault::ResetMidBody);
        QTest::addRow("Content-Length longer than the body") << int(Fault::LongerLength);
        QTest::addRow("Content-Length shorter than the body") << int(Fault::ShorterLength);
        QTest::addRow("HTML with 200") << int(Fault::HtmlWith200);
        QTest::addRow("206 to a plain GET") << int(Fault::PartialContent);
        QTest::addRow("redirect to another host") << int(Fault::RedirectElsewhere);
        QTest::addRow("redirect to another port") << int(Fault::RedirectOtherPort);
        QTest::addRow("redirect to file:") << int(Fault::RedirectToFile);
        QTest::addRow("redirect loop") << int(Fault::RedirectLoop);
        QTest::addRow("larger than 16 MiB") << -1;
    }
    void faults()
    {
        QFETCH(int, fault);
        TestEnv env;
        RawHttpServer server;
        const QUrl url = server.url(u"/icon.png"_s);
        QVERIFY(putInCache(url, pngBytes(Qt::blue)));
        // Red against the blue cached copy: had a faulty answer been stored, the pixel check below
        // would show it.
        QByteArray fresh = pngBytes(Qt::red);
        if (fault < 0) {
            // Pads the body to 16 × 1048576 + 1 = 16777217 bytes, one over the cap. As the picture
            // still decodes, only its size can be the reason for refusing it.
            fresh.append(QByteArray((16 << 20) + 1 - fresh.size(), '\0')); // still decodes: PNG ignores the tail
            server.route(url.path(), RawHttpServer::answer(200, fresh));
        } else {
            Faults::route(server, url.path(), static_cast<Faults::Fault>(fault), fresh);
        }
        QVERIFY(fetched(url).isNull());
        QCOMPARE(ImageStore::cached(url).pixelColor(0, 0), QColor(Qt::blue));
        // A null image alone does not tell whether a further request was sent, so the server's
        // list is checked as well.
        QVERIFY(!server.requests().contains(u"/icon.png.elsewhere"_s));
    }

    void offlineAndCorruptCache()
    {
        TestEnv env;
        // Relies on nothing listening on port 9 of the local host, so the connection fails.
        const QUrl url(u"http://127.0.0.1:9/none.png"_s);
        QVERIFY(fetched(url).isNull());
        QVERIFY(ImageStore::cached(url).isNull());
        QFile corrupt(ImageStore::file(url));
        QVERIFY(corrupt.open(QIODevice::WriteOnly));
        corrupt.write("garbage");
        // Closing flushes the text to disk; without it the next lookup might find an empty file
        // instead of a corrupt one. Both a missing and an undecodable file give a null image.
        corrupt.close();
        QVERIFY(ImageStore::cached(url).isNull());
    }

    void cachedPictureSurvivesOffline()
    {
        TestEnv env;
        ImageServer server;
        server.images.insert(u"/icon.png"_s, pngBytes(Qt::green));
        const QUrl url = server.url(u"/icon.png"_s);
        QVERIFY(!fetched(url).isNull());
        server.stop();

        CachedPicture picture;
        startLoading(picture, url);
        // No events have run since startLoading, so this image can only have come from disk.
        QVERIFY(picture.hasImage()); // the cached copy at once, before the network answers
        QTRY_VERIFY(!picture.loading());
        QVERIFY(picture.hasImage());
        // The fetch has failed by now, but a picture with a cached copy to show does not count as
        // failed.
        QVERIFY(!picture.failed());
    }

    void cachedPictureFreshReplacesCached()
    {
        TestEnv env;
        ImageServer server;
        const QUrl url = server.url(u"/icon.png"_s);
        QVERIFY(putInCache(url, pngBytes(Qt::blue)));
        const QByteArray fresh = pngBytes(Qt::yellow);
        server.images.insert(u"/icon.png"_s, fresh);
        CachedPicture picture;
        startLoading(picture, url);
        QTRY_VERIFY(!picture.loading());
        // The seeded blue copy is 8 × 8 too; the stored bytes below are what identify the yellow
        // one.
        QCOMPARE(picture.sourceSize(), QSize(8, 8));
        QFile stored(ImageStore::file(url));
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QCOMPARE(stored.readAll(), fresh);
    }

    void cachedPictureFailsWithNothing()
    {
        TestEnv env;
        ImageServer server;
        CachedPicture picture;
        startLoading(picture, server.url(u"/missing.png"_s));
        // A failure is reported only once the fetch has ended, which needs the event loop, so it
        // cannot be set yet.
        QVERIFY(!picture.failed());
        QTRY_VERIFY(picture.failed());
        QVERIFY(!picture.hasImage());
    }

    void appIconFallbacks_data()
    {
        QTest::addColumn<QString>("logo");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("shown"); // objectName of what ends up on screen
        QTest::addColumn<QStringList>("requested");
        QTest::addColumn<bool>("asMap"); // as the launcher's QML record rather than a CatalogApp
        // Neither logo nor icon: the product's own icon path is tried, then the letter.
        const QStringList own { u"/products/cutter/icon.png"_s };
        // gone.png is never registered with the server and gets a 404, which moves the view on to
        // the icon.
        const QStringList logoThenIcon { u"/img/gone.png"_s, u"/img/icon.png"_s };
        QTest::addRow("placeholder") << QString() << QString() << u"placeholder"_s << own << false;
        QTest::addRow("placeholder, record") << QString() << QString() << u"placeholder"_s << own << true;
        QTest::addRow("logo") << u"../img/logo.png"_s << QString() << u"logo"_s << QStringList { u"/img/logo.png"_s }
                              << false;
        QTest::addRow("logo fails, icon loads")
            << u"../img/gone.png"_s << u"../img/icon.png"_s << u"icon"_s << logoThenIcon << false;
        QTest::addRow("logo fails, icon loads, record")
            << u"../img/gone.png"_s << u"../img/icon.png"_s << u"icon"_s << logoThenIcon << true;
        // A logo on another site is never fetched; the icon step is used.
        QTest::addRow("foreign logo") << u"http://localhost:%1/img/logo.png"_s << u"../img/icon.png"_s << u"icon"_s
                                      << QStringList { u"/img/icon.png"_s } << false;
    }
    void appIconFallbacks()
    {
        QFETCH(QString, logo);
        QFETCH(QString, icon);
        QFETCH(QString, shown);
        QFETCH(QStringList, requested);
        QFETCH(bool, asMap);
        // The server comes first because TestEnv is given its address.
        ImageServer server;
        TestEnv env(server.url(u""_s));
        server.images.insert(u"/img/logo.png"_s, pngBytes(Qt::red));
        server.images.insert(u"/img/icon.png"_s, pngBytes(Qt::green));

        CatalogApp app;
        app.id = u"cutter"_s;
        app.name = u"Cutter"_s;
        app.version = u"1.0"_s;
        // An empty column leaves the optional field unset. "%1" in the foreign logo becomes this
        // server's port, so that URL differs from the catalog's address only in its host name,
        // localhost instead of 127.0.0.1.
        if (!logo.isEmpty())
            app.logo = logo.contains(u"%1"_s) ? logo.arg(server.url(u""_s).port()) : logo;
        if (!icon.isEmpty())
            app.icon = icon;

        QQuickView view;
        Ui::prepareEngine(*view.engine());
        QVariantMap record { { u"id"_s, app.id }, { u"name"_s, app.name }, { u"version"_s, app.version } };
        if (app.logo)
            record.insert(u"logo"_s, *app.logo);
        if (app.icon)
            record.insert(u"icon"_s, *app.icon);
        // Must come before setSource, because initial properties are applied while the root object
        // is being created.
        view.setInitialProperties(
            { { u"app"_s, asMap ? QVariant(record) : QVariant::fromValue(app) }, { u"size"_s, 52 } });
        view.setSource(QUrl(u"qrc:/Tavuri/Components/AppIconView.qml"_s));
        QVERIFY2(view.errors().isEmpty(), qPrintable(view.errors().value(0).toString()));
        view.show();
        // Waits, since the expected item may appear only after earlier steps have failed.
        QTRY_VERIFY(view.rootObject()->findChild<QQuickItem *>(shown));
        auto *item = view.rootObject()->findChild<QQuickItem *>(shown);
        QTRY_VERIFY(item->isVisible());
        if (shown == u"placeholder"_s) {
            auto *letter = view.rootObject()->findChild<QQuickItem *>(u"letter"_s);
            QCOMPARE(letter->property("text").toString(), u"c"_s);
            // The corner radius follows the size: 52 × 0.22 = 11.44.
            QCOMPARE(item->property("radius").toDouble(), 52 * 0.22);
        } else {
            QTRY_VERIFY(item->property("hasImage").toBool());
        }
        // Every request a picture made was answered before its picture stopped loading.
        QTRY_VERIFY(
            std::ranges::none_of(pictures(view), [](const CachedPicture *picture) { return picture->loading(); }));
        // Checks all four paths, so an unwanted request fails as surely as a missing one. When the
        // logo fails and the icon loads, the expected counts are 0, 1, 1 and 0.
        for (const QString &path :
            { u"/img/logo.png"_s, u"/img/gone.png"_s, u"/img/icon.png"_s, u"/products/cutter/icon.png"_s })
            QCOMPARE(server.hits(path), requested.contains(path) ? 1 : 0);
        QCOMPARE(view.rootObject()->property("size").toDouble(), 52.0);
    }

    void wordmarkFallsBackToTheName()
    {
        ImageServer server;
        TestEnv env(server.url(u""_s));
        CatalogApp app;
        app.id = u"cutter"_s;
        app.name = u"Cutter Pro"_s;
        app.version = u"1.0"_s;
        // No image is registered under this path, so the wordmark gets a 404 and the name takes
        // its place.
        app.wordmark = u"../img/none.png"_s;
        QQuickView view;
        Ui::prepareEngine(*view.engine());
        view.setInitialProperties({ { u"app"_s, QVariant::fromValue(app) }, { u"height"_s, 20 } });
        view.setSource(QUrl(u"qrc:/Tavuri/Components/ProductWordmark.qml"_s));
        QVERIFY2(view.errors().isEmpty(), qPrintable(view.errors().value(0).toString()));
        view.show();
        QTRY_VERIFY(view.rootObject()->findChild<QQuickItem *>(u"wordmarkText"_s));
        auto *text = view.rootObject()->findChild<QQuickItem *>(u"wordmarkText"_s);
        QCOMPARE(text->property("text").toString(), u"cutter pro"_s);
        // A height of 20 gives text of 16 pixels.
        QCOMPARE(text->property("font").value<QFont>().pixelSize(), 16);
        // The fallback must still report a width of its own, as only the height was set.
        QTRY_VERIFY(view.rootObject()->implicitWidth() > 0);
    }

    void destroyedWhileLoading()
    {
        // The view goes away mid-download: the transfer is abandoned and nothing touches the item.
        TestEnv env;
        QTcpServer silent; // accepts and never answers
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        // Held by pointer so that the item can be destroyed at a chosen moment while its transfer
        // is open.
        auto picture = std::make_unique<CachedPicture>();
        startLoading(*picture, QUrl(u"http://127.0.0.1:%1/slow.png"_s.arg(silent.serverPort())));
        // Waiting for the connection makes sure the download is really under way before the item
        // goes away.
        QTRY_VERIFY(silent.hasPendingConnections());
        QTcpSocket *const transfer = silent.nextPendingConnection();
        picture.reset();
        // The server's end drops to unconnected only when the client closes its side, which proves
        // the transfer was abandoned and not left running.
        QTRY_COMPARE(transfer->state(), QAbstractSocket::UnconnectedState);
    }
};

// Creates a GUI application, which the QQuickView tests need.
QTEST_MAIN(TestImageStore)
#include "test_imagestore.moc"
