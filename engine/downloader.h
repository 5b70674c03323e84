#pragma once

#include "platform/network.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <functional>

// Downloads one file to `destination`, reporting progress as a fraction (only when the server
// gives a length). One download per object. The body goes straight to a temporary file beside
// the destination, which replaces the destination only once the whole body has arrived with
// status 200; on every other outcome the temporary file is removed and the destination left
// alone. Throws LauncherError with the connection, redirect or status sentence, or FileError when
// the file cannot be written or moved into place.
class Downloader
{
public:
    using Progress = std::function<void(double fraction)>;

    // 30 seconds without receiving anything, and in all 60 seconds plus the time the body's
    // length takes at 16 KiB a second: a trickling server cannot hold a download for ever, while
    // a large package on a slow line still arrives.
    [[nodiscard]] static Network::Limits defaultLimits();
    // The limits of every Downloader made afterwards in this process (tests shorten them).
    static void setDefaultLimits(const Network::Limits &limits);

    explicit Downloader(QString destination);

    // The result (always destination()) or the failure is delivered exactly once. The
    // coroutine keeps copies of what it needs, so the Downloader itself may go away meanwhile.
    // `onProgress` is called on the calling thread while the body arrives, at most every 30 ms,
    // and once more when the whole body is in.
    [[nodiscard]] QCoro::Task<QString> download(QUrl source, Progress onProgress = {});

    [[nodiscard]] const QString &destination() const { return m_destination; }
    void setLimits(const Network::Limits &limits) { m_limits = limits; }

private:
    QString m_destination;
    Network::Limits m_limits = defaultLimits();
};
