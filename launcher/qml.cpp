// What QML sees of the model: its state as plain values, and the operations by product id.
#include "launcher/launcher.h"

#include "launcher/logging.h"
#include "launcher/qmlvalues.h"
#include "platform/starttask.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

// QML entry points.

std::optional<CatalogApp> Launcher::findApp(const QString &id) const
{
    const auto found
        = std::find_if(m_apps.cbegin(), m_apps.cend(), [&id](const CatalogApp &app) { return app.id == id; });
    if (found == m_apps.cend())
        return std::nullopt;
    return *found;
}

void Launcher::startRefresh()
{
    Tasks::start(refresh(), u"refresh"_s, lcLauncher);
}

void Launcher::startInstall(const QString &id)
{
    if (const auto app = findApp(id))
        Tasks::start(install(*app), u"install"_s, lcLauncher);
}

void Launcher::startUpdateAll()
{
    Tasks::start(updateAll(), u"update all"_s, lcLauncher);
}

void Launcher::startRemove(const QString &id)
{
    if (const auto app = findApp(id))
        Tasks::start(remove(*app), u"removal"_s, lcLauncher);
}

void Launcher::startDownloadLauncher()
{
    if (m_selfUpdate)
        Tasks::start(downloadLauncher(*m_selfUpdate), u"portal download"_s, lcLauncher);
}

Row Launcher::row(const QString &id) const
{
    const auto app = findApp(id);
    return app ? rowFor(*app) : Row::notInstalled();
}

bool Launcher::hasUpdate(const QString &id) const
{
    const auto app = findApp(id);
    return app && updateAvailable(*app);
}

// Published values as QML reads them.

QVariantList Launcher::qmlApps() const
{
    return QmlValues::apps(m_apps);
}

QVariantMap Launcher::qmlInstalled() const
{
    return QmlValues::strings(m_installed);
}

QVariant Launcher::qmlOfflineNote() const
{
    return QmlValues::optional(m_offlineNote);
}

QVariant Launcher::qmlLoadError() const
{
    return QmlValues::optional(m_loadError);
}

QVariantMap Launcher::qmlOps() const
{
    QVariantMap map;
    for (auto it = m_ops.cbegin(); it != m_ops.cend(); ++it)
        map.insert(it.key(), QVariant::fromValue(it.value()));
    return map;
}

QVariantMap Launcher::qmlMessages() const
{
    return QmlValues::strings(m_messages);
}

QVariantMap Launcher::qmlErrors() const
{
    return QmlValues::strings(m_errors);
}

QVariant Launcher::qmlSelfUpdate() const
{
    return m_selfUpdate ? QVariant(QmlValues::app(*m_selfUpdate)) : QVariant();
}

QVariant Launcher::qmlSelfOp() const
{
    return m_selfOp ? QVariant::fromValue(*m_selfOp) : QVariant();
}

QVariant Launcher::qmlLastChecked() const
{
    return QmlValues::optional(m_lastChecked);
}

QVariant Launcher::qmlDoneAt() const
{
    return QmlValues::optional(m_doneAt);
}

QVariantList Launcher::qmlActivity() const
{
    QVariantList list;
    for (const ActivityItem &item : m_activity)
        list.append(QVariant::fromValue(item));
    return list;
}

QVariant Launcher::qmlOverallProgress() const
{
    return QmlValues::optional(overallProgress());
}

QVariantList Launcher::qmlPlugins() const
{
    return QmlValues::apps(plugins());
}

QVariantList Launcher::qmlUpdates() const
{
    return QmlValues::apps(updates());
}

QVariantList Launcher::qmlInstalledPlugins() const
{
    return QmlValues::apps(installedPlugins());
}
