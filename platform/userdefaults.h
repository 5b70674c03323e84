#pragma once

#include <QSettings>

#include <memory>

// The application's per-user preferences (its user defaults): one QSettings domain,
// "com.tavuri.launcher", shared by the application and the command-line tool. On Linux that is
// "$XDG_CONFIG_HOME/com.tavuri.launcher.conf".
namespace UserDefaults {

[[nodiscard]] std::unique_ptr<QSettings> open();

} // namespace UserDefaults
