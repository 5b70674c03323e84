#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Makes the application known to this user's desktop, as an installation under "~/.local" would:
// the bundle is copied to "~/.local/lib/tavuri-portal/", its programs are linked from
// "~/.local/bin/", and the desktop file, the AppStream metainfo and the icons that travel in the
// bundle's "Contents/Resources/" go below $XDG_DATA_HOME. The desktop file is then made the
// handler of "tavuri-portal:" links (xdg-mime) and the desktop's handler cache is rebuilt
// (update-desktop-database), so that links from the browser start the portal.
namespace DesktopRegistration {

inline constexpr QStringView desktopFile = u"tavuri-portal.desktop";
inline constexpr QStringView metainfoFile = u"com.tavuri.launcher.metainfo.xml";
inline constexpr QStringView linkType = u"x-scheme-handler/tavuri-portal";

struct Layout
{
    QString bundle;       // "~/.local/lib/tavuri-portal/<bundle name>"
    QString program;      // "~/.local/bin/tavuri-portal"
    QString desktopEntry; // "$XDG_DATA_HOME/applications/tavuri-portal.desktop"
    QString metainfo;     // "$XDG_DATA_HOME/metainfo/com.tavuri.launcher.metainfo.xml"
    QString icons;        // "$XDG_DATA_HOME/icons"
};

// Where registering the bundle at `bundlePath` puts things for the current user.
[[nodiscard]] Layout userLayout(const QString &bundlePath);

// The desktop file of the bundle with its "Exec" pointed at `program` (an absolute path), which
// the desktop's launchers need: "~/.local/bin" is not on every session's search path. The path is
// quoted only when it holds a character that the desktop-entry format reserves.
[[nodiscard]] QByteArray withProgram(const QByteArray &desktopEntry, const QString &program);

// Registers the bundle at `bundlePath` for the current user. Every file written is added to
// `written`. On failure, the reason: the platform's own text, or the failing tool's output.
[[nodiscard]] std::optional<QString> registerUser(const QString &bundlePath, QStringList *written = nullptr);

} // namespace DesktopRegistration
