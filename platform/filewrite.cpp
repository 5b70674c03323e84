#include "platform/filewrite.h"

#include "platform/error.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/statvfs.h>

namespace FileWrite {

namespace {

QString text(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// A write that the system cut short reports no error of its own; the two reasons it has for
// doing so are a full disk and the file-size limit, which can both be seen afterwards.
std::optional<QString> shortWriteCause(const QFileDevice &file)
{
    if (file.fileName().isEmpty())
        return std::nullopt;
    const QFileInfo info(file.fileName());
    struct statvfs disk = {};
    if (::statvfs(QFile::encodeName(info.absolutePath()).constData(), &disk) == 0 && disk.f_bavail == 0)
        return text(ENOSPC);
    rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
        && quint64(std::max<qint64>(0, file.size())) >= quint64(limit.rlim_cur))
        return text(EFBIG);
    return std::nullopt;
}

} // namespace

QString reason(const QFileDevice &file)
{
    const int code = errno;
    // Qt's own text when it kept the system's reason; "Unknown error" is what it says when not.
    QString said = file.errorString();
    if (file.error() != QFileDevice::NoError && !said.isEmpty() && said != QFile().errorString())
        return said;
    if (code != 0)
        return text(code);
    return shortWriteCause(file).value_or(text(EIO));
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

void flush(QFileDevice &file)
{
    errno = 0;
    if (!file.flush())
        throw FileError(reason(file));
}

void failWritesInsteadOfDying()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace FileWrite
