#pragma once

#include <QStringList>

// Read-only probes of Premiere Pro on this machine.
namespace Premiere {

// Names of the entries of "/Applications" (under the system root) that begin with
// "Adobe Premiere Pro 20", in ascending text order. Never fails.
[[nodiscard]] QStringList installedApps();
// A running application's bundle identifier begins with "com.adobe.PremierePro".
[[nodiscard]] bool isRunning();

} // namespace Premiere
