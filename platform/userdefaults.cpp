#include "platform/userdefaults.h"

#include "platform/paths.h"

#include <QStandardPaths>

namespace UserDefaults {

std::unique_ptr<QSettings> open()
{
    // The path is worked out on every call (QSettings would keep the first one it saw for the
    // process's life), so the folder follows XDG_CONFIG_HOME as the other per-user folders do.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return std::make_unique<QSettings>(folder + u'/' + Paths::domain + QStringLiteral(".conf"), QSettings::IniFormat);
}

} // namespace UserDefaults
