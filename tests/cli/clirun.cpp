#include "clirun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;

namespace CliRun {

std::unique_ptr<QProcess> start(const Shop &shop, const QStringList &arguments)
{
    auto process = std::make_unique<QProcess>();
    process->start(program(),
        QStringList { u"--site-base"_s, shop.base().toString(), u"--system-root"_s, shop.systemRoot() } + arguments);
    return process;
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
