#include "platform/volumes.h"

#include "platform/settings.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace Volumes {

bool isMounted(const QString &bundlePath)
{
    if (!qEnvironmentVariableIsEmpty("APPIMAGE"))
        return true;
    if (bundlePath.isEmpty())
        return false;
    const QString path = QDir::cleanPath(QDir(bundlePath).absolutePath());
    const QString volumes = QDir::cleanPath(systemPath(u"/Volumes")) + u'/';
    return path.startsWith(volumes) || path.startsWith(u"/media/"_s) || path.startsWith(u"/run/media/"_s);
}

} // namespace Volumes
