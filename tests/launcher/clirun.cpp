#include "clirun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;

namespace CliRun {

QJsonValue Result::json() const
{
    const QJsonDocument document = QJsonDocument::fromJson(out);
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

std::unique_ptr<QProcess> start(const Shop &shop, const QStringList &arguments)
{
    auto process = std::make_unique<QProcess>();
    process->start(TestPaths::bin() + u"/tavuri-portal-cli"_s,
        QStringList { u"--site-base"_s, shop.base().toString(), u"--system-root"_s, shop.systemRoot() } + arguments);
    return process;
}

Result finish(QProcess &process)
{
    if (!process.waitForFinished(120'000)) {
        process.kill();
        process.waitForFinished();
        return { -1, process.readAllStandardOutput(), "did not finish: " + process.readAllStandardError() };
    }
    return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
        process.readAllStandardError() };
}

Result run(const Shop &shop, const QStringList &arguments)
{
    const auto process = start(shop, arguments);
    return finish(*process);
}

QJsonObject product(const Shop &shop, const QString &id)
{
    for (const QJsonValue entry : run(shop, { u"list"_s, u"--json"_s }).json()[u"products"_s].toArray())
        if (entry[u"id"_s] == id)
            return entry.toObject();
    return {};
}

QStringList activityTexts(const Shop &shop)
{
    QStringList texts;
    for (const QJsonValue line : run(shop, { u"activity"_s, u"--json"_s }).json().toArray())
        texts.append(line[u"text"_s].toString());
    return texts;
}

} // namespace CliRun
