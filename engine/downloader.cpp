#include "engine/downloader.h"

#include "engine/launchererror.h"
#include "platform/error.h"

#include <QCoroNetworkReply>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryFile>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Keeps no cookies at all: a download sends none and stores none, redirects included.
class NoCookies : public QNetworkCookieJar
{
public:
    [[nodiscard]] QList<QNetworkCookie> cookiesForUrl(const QUrl &) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie> &, const QUrl &) override { return false; }
};

// Status 200, or an answer that is not HTTP at all, is the only one whose body is kept.
bool acceptable(const QNetworkReply &reply)
{
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return !status.isValid() || status.toInt() == 200;
}

constexpr qint64 kReadBuffer = 4 << 20;

struct DeleteLater
{
    void operator()(QObject *object) const { object->deleteLater(); }
};

// Disconnects its connections when it goes out of scope.
struct Connections
{
    QMetaObject::Connection data;
    QMetaObject::Connection progress;

    Connections(QMetaObject::Connection d, QMetaObject::Connection p) : data(std::move(d)), progress(std::move(p)) { }
    ~Connections()
    {
        QObject::disconnect(data);
        QObject::disconnect(progress);
    }
    Connections(const Connections &) = delete;
    Connections &operator=(const Connections &) = delete;
};

QString reason(const QNetworkReply &reply)
{
    // Qt reports its own transfer time-out as a cancellation; say what actually happened.
    if (reply.error() == QNetworkReply::OperationCanceledError)
        return u"The request timed out."_s;
    return reply.errorString();
}

} // namespace

Downloader::Downloader(QString destination) : m_destination(std::move(destination)) { }

QCoro::Task<QString> Downloader::download(QUrl source, Progress onProgress)
{
    // Copies taken before the first suspension: nothing below touches `this`.
    QString destination = m_destination; // not const: g++ 12 "moves" a const local named in co_return
    const auto timeout = m_timeout;

    const QFileInfo target(destination);
    QTemporaryFile part(target.absolutePath() + u"/."_s + target.fileName() + u".XXXXXX.part"_s);
    if (!part.open())
        throw FileError(part.errorString());

    // The reply resumes this coroutine from inside its own signal, so neither it nor its manager
    // may be deleted on the spot when the coroutine ends: they go when control is back in the
    // event loop, and the handlers below are disconnected before the locals they use are gone.
    const std::unique_ptr<QNetworkAccessManager, DeleteLater> manager(new QNetworkAccessManager);
    manager->setCookieJar(new NoCookies);
    QNetworkRequest request(source);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setTransferTimeout(static_cast<int>(timeout.count()));
    const std::unique_ptr<QNetworkReply, DeleteLater> reply(manager->get(request));
    // Without a limit Qt reads the socket as fast as it can and queues what the file has not
    // taken yet in memory: a slow disk would hold most of a large package in memory.
    reply->setReadBufferSize(kReadBuffer);

    QString writeError;
    const auto drain = [&] {
        if (!reply->isOpen())
            return;
        const QByteArray chunk = reply->readAll();
        if (chunk.isEmpty() || !writeError.isEmpty() || !acceptable(*reply))
            return; // a refused answer's body is thrown away
        if (part.write(chunk) != chunk.size()) {
            writeError = part.errorString();
            reply->abort();
        }
    };
    const Connections connections { QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), drain),
        QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
            [&reply, onProgress](qint64 received, qint64 total) {
                // Qt makes up a total at the end of a body without a length; only a
                // length the server announced counts.
                const bool announced = reply->header(QNetworkRequest::ContentLengthHeader).isValid();
                if (total > 0 && announced && onProgress && acceptable(*reply))
                    onProgress(static_cast<double>(received) / static_cast<double>(total));
            }) };

    // Awaited through a plain pointer, with no temporaries in the statement (g++ 12 destroys
    // temporaries of an expression holding co_await twice).
    QNetworkReply *const running = reply.get();
    co_await running;
    drain();

    if (!writeError.isEmpty())
        throw FileError(writeError);
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && status.toInt() != 200)
        throw LauncherError(u"The download failed (the server answered %1)."_s.arg(status.toInt()));
    if (reply->error() != QNetworkReply::NoError)
        throw LauncherError(u"Can't download right now. Check your internet connection. (%1)"_s.arg(reason(*reply)));
    if (!part.flush())
        throw FileError(part.errorString());

    QFile::remove(destination);
    if (!part.rename(destination))
        throw FileError(part.errorString());
    part.setAutoRemove(false);
    co_return destination;
}
