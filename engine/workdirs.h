#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Work folders are "<temp>/tavuri-launcher-<UUID>", one per install (Engine::makeWorkDir()).
// Each is held with a lock file beside it, "<folder>.lock", made before the folder and removed
// after it, so that any process can tell a folder in use from one left by a process that died
// (killed mid-download, mid-hash, with its disk image attached, or inside the agent).
namespace Engine {

// The name every install's work folder starts with, in the temporary folder.
inline constexpr QStringView workDirPrefix = u"tavuri-launcher-";

// A held work folder like makeWorkDir()'s, named `prefix` + UUID inside `parent` (which must
// exist). Throws FileError.
[[nodiscard]] QString makeWorkDir(const QString &parent, QStringView prefix);

// Deletes a work folder made by makeWorkDir(), then gives up its lock. Failures are ignored.
void removeWorkDir(const QString &dir);

// Removes every work folder in the temporary folder that no running process holds, after
// detaching any disk image attached from or inside it, and the lock files left without a
// folder. Returns how many folders went. Blocks (it may run the disk-image tool).
int removeStaleWorkDirs();
// The same for the folders named `prefix` + … inside `parent`.
int removeStaleWorkDirs(const QString &parent, QStringView prefix);

// One attached image as the disk-image tool's "info" lists it.
struct AttachedImage
{
    QString imagePath;       // "image-path"
    QStringList devices;     // "/dev/disk4", "/dev/disk4s1", in the order listed
    QStringList mountPoints; // the mount points of its volumes
};

// The images in the text of "hdiutil info": a block per image, starting at its "image-path"
// line, followed by device lines ("/dev/diskN…<TAB>…<TAB>mount point").
[[nodiscard]] QList<AttachedImage> parseImageInfo(const QString &output);

} // namespace Engine
