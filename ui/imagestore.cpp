#include "ui/imagestore.h"

#include "platform/paths.h"

#include <QCoroFuture>
#include <QCoroNetworkReply>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QtConcurrent>

using namespace Qt::Literals::StringLiterals;

namespace ImageStore {

namespace {

constexpr int kTimeoutMs = 10'000;

QImage decodeAndStore(const QByteArray &body, const QString &path)
{
    QImage image = QImage::fromData(body);
    if (image.isNull())
        return image;
    QSaveFile out(path);
    if (out.open(QIODevice::WriteOnly) && out.write(body) == body.size())
        (void)out.commit();
    else
        out.cancelWriting();
    return image;
}

} // namespace

QString dir()
{
    const QString folder = Paths::cacheDir() + u"/images"_s;
    QDir().mkpath(folder);
    return folder;
}

QString fileName(const QUrl &url)
{
    const QByteArray digest
        = QCryptographicHash::hash(url.toString(QUrl::FullyEncoded).toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toHex().left(24));
}

QString file(const QUrl &url)
{
    return dir() + u'/' + fileName(url);
}

QImage cached(const QUrl &url)
{
    QFile in(file(url));
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return QImage::fromData(in.readAll());
}

QCoro::Task<QImage> fetch(QUrl url, CancelToken token)
{
    if (!url.isValid() || token.isCancelled())
        co_return QImage();
    // Both the manager and the reply go away with deleteLater(): the coroutine may resume from
    // inside the reply's own finished signal, where deleting it outright would crash.
    const auto later = [](QObject *object) {
        object->deleteLater();
    };
    std::unique_ptr<QNetworkAccessManager, decltype(later)> network(new QNetworkAccessManager, later);
    QNetworkRequest request(url);
    request.setTransferTimeout(kTimeoutMs);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    std::unique_ptr<QNetworkReply, decltype(later)> reply(network->get(request), later);
    // Queued, so that cancelling (as a view does while it is being destroyed) never re-enters the
    // canceller.
    QObject::connect(static_cast<CancelNotifier *>(token.notifier()), &CancelNotifier::cancelled, reply.get(),
        &QNetworkReply::abort, Qt::QueuedConnection);
    co_await reply.get();
    if (token.isCancelled() || reply->error() != QNetworkReply::NoError)
        co_return QImage();
    if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
        co_return QImage();
    const QByteArray body = reply->readAll();
    const QString path = file(url);
    co_return co_await QtConcurrent::run(decodeAndStore, body, path);
}

} // namespace ImageStore
