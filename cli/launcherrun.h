#pragma once

#include "launcher/launcher.h"

#include <QJsonValue>
#include <QObject>

#include <memory>
#include <optional>

// What the commands that drive the product-state model share.
namespace LauncherRun {

// The model for one command. It keeps no dock badge: a short-lived process cannot hold one.
[[nodiscard]] std::unique_ptr<Launcher> make();
// Refreshes `launcher`, which the command keeps until the task ends, once. Reports the offline
// note on stderr; when the catalog could not be loaded, reports that sentence and returns false
// (the command then exits with Exit::usage).
[[nodiscard]] QCoro::Task<bool> refreshed(Launcher *launcher);
// The plug-in with `id` in the catalog; reports an unknown id on stderr.
[[nodiscard]] std::optional<CatalogApp> plugin(const Launcher &launcher, const QString &id, QStringView command);

[[nodiscard]] QJsonValue orNull(const std::optional<QString> &text);

// Shows the model's operations on stderr while it lives: a redrawn progress bar on a terminal,
// otherwise one line whenever the stage changes.
class StageDisplay : public QObject
{
public:
    explicit StageDisplay(const Launcher &launcher);
    ~StageDisplay() override;

private:
    void show(const QString &subject, const Op &op);
    void finishLine();

    const Launcher &m_launcher;
    bool m_terminal;
    bool m_lineOpen = false;
    QString m_lastLine;
};

} // namespace LauncherRun
