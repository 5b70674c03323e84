#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// tavuri-portal as a real process, in the test's own home and runtime folder, on the offscreen
// platform, with the application's debug lines on (it says "window shown" once its window is up
// and names the links other starts hand it). It never reaches outside: the service address is a
// closed local port and there is no session bus.
class PortalProcess
{
public:
    explicit PortalProcess(QProcessEnvironment environment);
    ~PortalProcess();

    // The environment the processes get: the current one with `runtimeDir` as XDG_RUNTIME_DIR.
    [[nodiscard]] static QProcessEnvironment environment(const QString &runtimeDir);
    [[nodiscard]] static QString program();

    void start(const QStringList &arguments = {});
    // Waits until the output holds `text`; false after `timeoutMs`.
    [[nodiscard]] bool waitForOutput(const QString &text, int timeoutMs = 30000);
    // Waits for the process to end; its exit code, or -1 when it did not end normally in time.
    [[nodiscard]] int waitForExit(int timeoutMs = 30000);
    [[nodiscard]] QString output();
    [[nodiscard]] qint64 pid() const { return m_process.processId(); }
    void kill();

private:
    QProcess m_process;
    QString m_output;
};
