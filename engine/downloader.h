#pragma once

#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>

// Downloads one file to `destination`, reporting progress as a fraction (only when the server
// gives a length). One download per object. The body goes straight to a temporary file beside
// the destination, which replaces the destination only once the whole body has arrived with
// status 200; on every other outcome the temporary file is removed and the destination left
// alone. Throws LauncherError with the connection or status sentence, or FileError when the
// file cannot be written or moved into place.
class Downloader
{
public:
    using Progress = std::function<void(double fraction)>;

    // How long a transfer may go without receiving anything before it fails.
    static constexpr std::chrono::milliseconds defaultTimeout { 30'000 };

    explicit Downloader(QString destination);

    // The result (always destination()) or the failure is delivered exactly once. The
    // coroutine keeps copies of what it needs, so the Downloader itself may go away meanwhile.
    // `onProgress` is called on the calling thread while the body arrives.
    [[nodiscard]] QCoro::Task<QString> download(QUrl source, Progress onProgress = {});

    [[nodiscard]] const QString &destination() const { return m_destination; }
    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

private:
    QString m_destination;
    std::chrono::milliseconds m_timeout = defaultTimeout;
};
