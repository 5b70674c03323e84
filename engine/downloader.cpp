#include "engine/downloader.h"

#include "engine/launchererror.h"
#include "platform/error.h"
#include "platform/filewrite.h"
#include "platform/settings.h"

#include <QCoroNetworkReply>
#include <QFileInfo>
#include <QTemporaryFile>

using namespace Qt::Literals::StringLiterals;

namespace {

Network::Limits g_defaultLimits {
    .stall = std::chrono::seconds(30), .total = std::chrono::seconds(60), .floorRate = 16 << 10
};

// Status 200, or an answer that is not HTTP at all, is the only one whose body is kept.
bool acceptable(const QNetworkReply &reply)
{
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return !status.isValid() || status.toInt() == 200;
}

constexpr qint64 kReadBuffer = 4 << 20;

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

} // namespace

Network::Limits Downloader::defaultLimits()
{
    return g_defaultLimits;
}

void Downloader::setDefaultLimits(const Network::Limits &limits)
{
    g_defaultLimits = limits;
}

Downloader::Downloader(QString destination) : m_destination(std::move(destination)) { }

QCoro::Task<QString> Downloader::download(QUrl source, Progress onProgress)
{
    // Copies taken before the first suspension: nothing below touches `this`.
    QString destination = m_destination; // not const: g++ 12 "moves" a const local named in co_return
    const Network::Limits limits = m_limits;

    const QFileInfo target(destination);
    QTemporaryFile part(target.absolutePath() + u"/."_s + target.fileName() + u".XXXXXX.part"_s);
    if (!part.open())
        throw FileError(part.errorString());

    // The transfer hands its reply to deleteLater(), and the handlers below are disconnected
    // before the locals they use are gone.
    const Network::Transfer transfer(source, limits);
    QNetworkReply *const reply = transfer.reply();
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
        try {
            FileWrite::writeAll(part, chunk);
        } catch (const FileError &error) {
            writeError = error.message();
            reply->abort();
        }
    };
    const Connections connections { QObject::connect(reply, &QNetworkReply::readyRead, reply, drain),
        QObject::connect(
            reply, &QNetworkReply::downloadProgress, reply, [reply, onProgress](qint64 received, qint64 total) {
                // Qt makes up a total at the end of a body without a length; only a
                // length the server announced counts.
                const bool announced = reply->header(QNetworkRequest::ContentLengthHeader).isValid();
                if (total > 0 && announced && onProgress && acceptable(*reply))
                    onProgress(static_cast<double>(received) / static_cast<double>(total));
            }) };

    co_await reply;
    drain();

    if (!writeError.isEmpty())
        throw FileError(writeError);
    const Network::Failure failure = transfer.failure();
    if (failure == Network::Failure::RefusedRedirect)
        throw LauncherError(siteText(u"The download failed (the server sent it away from {site})."_s));
    if (failure == Network::Failure::RedirectLoop)
        throw LauncherError(u"The download failed (the server redirected it in a loop)."_s);
    if (const std::optional<int> status = transfer.status(); status && *status != 200)
        throw LauncherError(u"The download failed (the server answered %1)."_s.arg(*status));
    if (failure != Network::Failure::None) {
        // Qt reports its own transfer time-out as a cancellation; say what actually happened.
        const QString reason = failure == Network::Failure::TimedOut ? u"The request timed out."_s : transfer.reason();
        throw LauncherError(u"Can't download right now. Check your internet connection. (%1)"_s.arg(reason));
    }
    FileWrite::flush(part);

    QFile::remove(destination);
    if (!part.rename(destination))
        throw FileError(part.errorString());
    part.setAutoRemove(false);
    co_return destination;
}
