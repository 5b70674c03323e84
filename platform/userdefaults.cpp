#include "platform/userdefaults.h"

#include "platform/paths.h"

namespace UserDefaults {

std::unique_ptr<QSettings> open()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, Paths::domain.toString());
}

} // namespace UserDefaults
