#pragma once

#include <QList>
#include <QString>

// An application running for the user: a process whose program lies inside a bundle's
// "Contents/MacOS/" folder.
struct RunningApp
{
    qint64 pid = 0;
    QString executable;       // the program's file, as the kernel reports it
    QString bundlePath;       // the "*.app" folder, clean and absolute
    QString bundleIdentifier; // CFBundleIdentifier from the bundle's Info.plist; empty when absent
};

namespace RunningApps {

// The user's running applications, by ascending process id, read from /proc on each call.
// Processes of other users, and those whose program is not inside a bundle, are left out.
[[nodiscard]] QList<RunningApp> list();

// The program file of the process whose /proc folder is `procDir` ("/proc/self", "/proc/42");
// empty when it cannot be read (another user's process, a zombie, a kernel thread).
[[nodiscard]] QString executableOf(const QString &procDir);

} // namespace RunningApps
