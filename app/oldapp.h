#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

class Alerts;

// Start-up chores that tidy up after earlier copies: a leftover copy under the former name, and
// the installer images of earlier versions left in Downloads. Each offer asks once through an
// alert; declining is remembered in the user defaults and that offer is never made again, while
// an accepted offer leaves no trace (the next launch looks again and finds nothing).
//
// Both offers stay silent unless the running bundle is named exactly "Tavuri Portal.app" and
// runs from an installed place (not a mounted disk image or another volume). Every failure is
// silent too: unreadable folders, bundles that do not open, a disk-image tool that cannot run and
// failed moves to the Trash lead to no offer, or to the same offer at the next launch.
namespace OldApp {

inline constexpr QStringView oldName = u"Tavuri Launcher.app";
inline constexpr QStringView oldID = u"com.tavuri.launcher";
inline constexpr QStringView currentName = u"Tavuri Portal.app";
inline constexpr QStringView keepKey = u"keepOldLauncher";                 // yes: keep the old copy
inline constexpr QStringView keepDownloadsKey = u"keepOldPortalDownloads"; // yes: keep old downloads
inline constexpr QStringView downloadPattern = u"^Tavuri-Portal-(\\d+(?:\\.\\d+)*)(?: \\(\\d+\\))?\\.dmg$";

// Offers to move "Tavuri Launcher.app" to the Trash when a copy carrying the old bundle
// identifier lies beside the running bundle, in "/Applications" (under the system root) or in
// "~/Applications", the first of those that has one, and that copy is not running right now.
// `runningBundle` is the running application's bundle. Finishes once the alert is answered (or
// at once when there is nothing to offer, or when `alerts` is gone).
[[nodiscard]] QCoro::Task<> offer(QPointer<Alerts> alerts, QString runningBundle);

// Offers to move to the Trash the old installer images oldDownloads() finds in the Downloads
// folder, for the running bundle's "CFBundleShortVersionString" ("0" without one). The scan runs
// in the background; the task finishes once the alert is answered, or when there is nothing to
// offer, or when `alerts` is gone.
[[nodiscard]] QCoro::Task<> offerOldDownloads(QPointer<Alerts> alerts, QString runningBundle);

// The files of `folder` (not its sub-folders) whose names match downloadPattern and whose
// version is not newer than `current`, in ascending order of name, leaving out folders and the
// images attached right now (those the disk-image tool's "info" names). Blocking: it runs the
// disk-image tool. Call it from a background task.
[[nodiscard]] QStringList oldDownloads(const QString &folder, const QString &current);

} // namespace OldApp
