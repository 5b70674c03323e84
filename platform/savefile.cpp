#include "platform/savefile.h"

#include <QSaveFile>

#include <cerrno>

#include <unistd.h>

namespace SaveFile {

std::optional<QString> write(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // Unbuffered, so that every byte reaches the system in write() and a full disk fails there:
    // Qt 6.4's QSaveFile ignores a failure of the last buffered flush and commits the short file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    if (file.write(bytes) != bytes.size()) {
        QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    // A file system that allocates blocks late reports a full disk only when the data is synced,
    // and QSaveFile::commit() ignores the outcome of its own sync.
    if (::fsync(file.handle()) != 0) {
        QString reason = qt_error_string(errno);
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

} // namespace SaveFile
