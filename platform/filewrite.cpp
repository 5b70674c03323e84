#include "platform/filewrite.h"

#include "platform/error.h"

#include <cerrno>
#include <cstring>

namespace FileWrite {

QString reason(const QFileDevice &file)
{
    if (file.error() != QFileDevice::NoError && !file.errorString().isEmpty())
        return file.errorString();
    const int code = errno;
    return QString::fromLocal8Bit(std::strerror(code != 0 ? code : EIO));
}

void writeAll(QFileDevice &file, QByteArrayView bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        errno = 0;
        const qint64 written = file.write(bytes.data() + done, bytes.size() - done);
        if (written <= 0)
            throw FileError(reason(file));
        done += qsizetype(written);
    }
}

} // namespace FileWrite
