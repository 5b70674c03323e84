#include "platform/paths.h"

#include <QDir>
#include <QStandardPaths>

namespace Paths {

namespace {

QString ensured(QStandardPaths::StandardLocation location)
{
    const QString dir = QStandardPaths::writableLocation(location) + u'/' + domain;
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
    return QDir::tempPath();
}

} // namespace Paths
