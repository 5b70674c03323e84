#pragma once

#include <QString>

// The per-user folders the application writes to. They follow HOME and the XDG_* variables,
// which the tests point at a folder of their own.
namespace Paths {

inline constexpr QStringView domain = u"com.tavuri.launcher";

// "<caches>/com.tavuri.launcher", created (with its parents) on every call; a failure to
// create it is ignored, so callers simply find nothing there.
[[nodiscard]] QString cacheDir();
// "<application support>/com.tavuri.launcher", created like cacheDir().
[[nodiscard]] QString appSupportDir();
// The user's Downloads folder (not created).
[[nodiscard]] QString downloadsDir();
// The temporary folder ("/tmp" when TMPDIR names a folder that does not exist).
[[nodiscard]] QString tempDir();

} // namespace Paths
