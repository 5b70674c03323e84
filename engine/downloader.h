#pragma once

#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <functional>

// Downloads one file to `destination`, reporting progress as a fraction (only when the server
// gives a length). One download per object. Throws LauncherError with the connection or status
// sentence, or FileError when the finished file cannot be moved into place.
class Downloader
{
public:
    using Progress = std::function<void(double fraction)>;

    explicit Downloader(QString destination);

    [[nodiscard]] QCoro::Task<QString> download(QUrl source, Progress onProgress = {});

    [[nodiscard]] const QString &destination() const { return m_destination; }

private:
    QString m_destination;
};
