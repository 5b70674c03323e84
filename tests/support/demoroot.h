#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QString>

// System roots with the stand-ins, and small plug-in packages, for tests.
//
// A root made by create() holds the stand-in Premiere Pro at
// "Applications/Adobe Premiere Pro 2025/Adobe Premiere Pro 2025.app", the stand-in installer
// agent at its fixed path (state in "var/lib/upia-agent") and the disk-image stand-in at
// "usr/bin/hdiutil". Point the settings at it with TestEnv(base, root) or setSystemRoot(root).
//
// Premiere::isRunning() counts only applications inside the current system root, so tests that
// start the stand-in Premiere Pro from roots of their own never see each other's.
namespace DemoRoot {

// Lays the root out at `root` with scripts/demo-root. On failure returns false and puts the
// script's output in `error`.
[[nodiscard]] bool create(const QString &root, QString *error = nullptr);

// The stand-in Premiere Pro bundle inside `root`, and as the build made it.
[[nodiscard]] QString premiereBundle(const QString &root);
[[nodiscard]] QString builtPremiereBundle();

// The stand-in agent's state folder inside `root`, and its switches (empty files in it):
// "keep-version", "leave-unlisted", "refuse-remove".
[[nodiscard]] QString agentState(const QString &root);
[[nodiscard]] bool setAgentSwitch(const QString &root, const QString &name, bool on);

// A UXP manifest: id "com.tavuri.test.<name without spaces>", the given name and version, and
// `host` {"app": hostApp, "minVersion": "25.0"}.
[[nodiscard]] QJsonObject manifest(
    const QString &name, const QString &version, const QString &hostApp = QStringLiteral("premierepro"));
// Writes a .ccx (a zip holding manifest.json and a small index.js) at `path`, with 7-Zip.
[[nodiscard]] bool makeCcx(const QString &path, const QJsonObject &manifest);
// Writes a zip at `path` holding `files` (relative path to content), with 7-Zip.
[[nodiscard]] bool makeZip(const QString &path, const QMap<QString, QByteArray> &files);

} // namespace DemoRoot
