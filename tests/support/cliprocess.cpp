/*
 * Starts the command-line program and gathers its exit code and output into a Result, whether it
 * ends normally, crashes or runs out of time.
 */
#include "cliprocess.h"

#include "testenv.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace CliRun {

QJsonValue Result::json() const
{
    const QJsonDocument document = QJsonDocument::fromJson(out);
    // Output that isn't valid JSON gives an empty object, not an error.
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

QString program()
{
    return TestPaths::bin() + u"/tavuri-portal-cli"_s;
}

Result finish(QProcess &process, int timeoutMs)
{
    // After a timeout the process is killed and reaped first, so the remaining output can be
    // collected.
    if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return { -1, process.readAllStandardOutput(), "did not finish: " + process.readAllStandardError() };
    }
    return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
        process.readAllStandardError() };
}

Result run(const QStringList &arguments)
{
    QProcess process;
    process.start(program(), arguments);
    return finish(process);
}

} // namespace CliRun
