#pragma once

#include "tests/launcher/shop.h"
#include "tests/support/cliprocess.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QProcess>
#include <QStringList>

#include <memory>

// tavuri-portal-cli run as a user runs it, against a shop's service and system root.
namespace CliRun {

// Starts one run and returns at once, so that several can run side by side.
[[nodiscard]] std::unique_ptr<QProcess> start(const Shop &shop, const QStringList &arguments);
// start() and finish().
[[nodiscard]] Result run(const Shop &shop, const QStringList &arguments);

// The product's entry in "list --json"; empty when it is not listed.
[[nodiscard]] QJsonObject product(const Shop &shop, const QString &id);
// The lines of "activity --json", newest first.
[[nodiscard]] QStringList activityTexts(const Shop &shop);

} // namespace CliRun
