#pragma once

#include <QString>

// Where an application bundle lies, as far as "installed" is concerned.
namespace Volumes {

// True when the bundle at `bundlePath` runs from a mounted disk image or another volume rather
// than from an installed place: it lies under "/Volumes/" below the system root, under
// "/media/" or "/run/media/" (where removable drives are mounted), or the program runs inside an
// AppImage mount ($APPIMAGE is set).
[[nodiscard]] bool isMounted(const QString &bundlePath);

} // namespace Volumes
