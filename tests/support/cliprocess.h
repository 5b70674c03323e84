#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QProcess>
#include <QString>
#include <QStringList>

// tavuri-portal-cli run as a process, to its end.
namespace CliRun {

struct Result
{
    int code = -1; // the exit code; -1 when it crashed or did not finish
    QByteArray out;
    QByteArray err;

    // Standard output as one JSON value (array or object).
    [[nodiscard]] QJsonValue json() const;
};

// The built tavuri-portal-cli.
[[nodiscard]] QString program();
// Waits for a started run with this process's event loop running, so that servers in this
// process keep answering it; ends it when it outlasts `timeoutMs`. Collects what it wrote.
[[nodiscard]] Result finish(QProcess &process, int timeoutMs = 120'000);
// Runs tavuri-portal-cli with `arguments` and finish()es it.
[[nodiscard]] Result run(const QStringList &arguments);

} // namespace CliRun
