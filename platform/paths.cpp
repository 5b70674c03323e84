#include "platform/paths.h"

#include <QDir>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace Paths {

namespace {

QString ensured(QStandardPaths::StandardLocation location)
{
    QString dir = QStandardPaths::writableLocation(location) + u'/' + domain;
    QDir().mkpath(dir);
    return dir;
}

} // namespace

QString cacheDir()
{
    return ensured(QStandardPaths::GenericCacheLocation);
}

QString appSupportDir()
{
    return ensured(QStandardPaths::GenericDataLocation);
}

QString downloadsDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}

QString tempDir()
{
    // Qt answers an empty path when TMPDIR names a folder that does not exist; work folders
    // must never land at the file system's root because of that.
    const QString dir = QDir::tempPath();
    return dir.isEmpty() ? u"/tmp"_s : dir;
}

} // namespace Paths
