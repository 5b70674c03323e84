#include "engine/downloadname.h"

#include "platform/error.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Some file systems cannot do the exclusive rename; the copies a file can have are bounded.
constexpr int kMostCopies = 10'000;

// Gives `from` the name `to` only when nothing holds `to`: false with errno EEXIST when something does.
bool renameExclusive(const QByteArray &from, const QByteArray &to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A second name made with link() is just as exclusive, where the file system has no
    // exclusive rename.
    if (::link(from.constData(), to.constData()) != 0)
        return false;
    ::unlink(from.constData());
    return true;
}

} // namespace

std::optional<QString> downloadName(const QUrl &url)
{
    // Split before decoding: an encoded "/" belongs to the segment and must be seen in it.
    const QString encoded = url.path(QUrl::FullyEncoded);
    const QString last = encoded.sliced(encoded.lastIndexOf(u'/') + 1);
    QString name = QUrl::fromPercentEncoding(last.toUtf8());
    if (name.isEmpty() || name == u"."_s || name == u".."_s || name.contains(u'/') || name.contains(u'\\')
        || name.contains(QChar(u'\0')))
        return std::nullopt;
    return name;
}

QString numberedName(const QString &name, int n)
{
    if (n == 0)
        return name;
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString suffix = u" (%1)"_s.arg(n);
    if (dot <= 0)
        return name + suffix;
    return name.first(dot) + suffix + name.sliced(dot);
}

QString moveToFreeName(const QString &file, const QString &folder, const QString &name)
{
    const QByteArray from = QFile::encodeName(file);
    for (int n = 0; n < kMostCopies; ++n) {
        QString target = folder + u'/' + numberedName(name, n);
        if (renameExclusive(from, QFile::encodeName(target)))
            return target;
        if (errno != EEXIST)
            throw FileError(QString::fromLocal8Bit(std::strerror(errno)));
    }
    throw FileError(QString::fromLocal8Bit(std::strerror(EEXIST)));
}
