#pragma once

#include <QStringList>

// Read-only probes of Premiere Pro on this machine. Quick, stateless, callable from any thread.
namespace Premiere {

// Names of the entries of "/Applications" (under the system root) that begin with
// "Adobe Premiere Pro 20", in ascending text order and unchanged. Never fails: an unreadable
// folder gives none.
[[nodiscard]] QStringList installedApps();
// A running application's bundle identifier begins with "com.adobe.PremierePro". Not cached.
// Under a system root other than "/", only applications whose bundle lies inside it count.
[[nodiscard]] bool isRunning();

} // namespace Premiere
