#pragma once

#include "engine/shell.h"

#include <QMap>
#include <QString>

// Adobe's Unified Plugin Installer Agent, the only source of truth about installed plug-ins.
namespace Upia {

// The agent's fixed location, under the system root.
[[nodiscard]] QString path();
// The agent is present and executable by the user.
[[nodiscard]] bool exists();
// Runs the agent like shell(). Blocks.
[[nodiscard]] ShellResult run(const QStringList &arguments);
// "--list all", parsed; the exit status is ignored. Blocks.
[[nodiscard]] QMap<QString, QString> installedPremierePlugins();
// Plug-in name to version, from the Premiere Pro sections of a list output.
[[nodiscard]] QMap<QString, QString> parse(const QString &output);

} // namespace Upia
