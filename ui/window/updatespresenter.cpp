#include "ui/window/updatespresenter.h"

#include "launcher/qmlvalues.h"
#include "platform/settings.h"
#include "ui/window/launcherwatch.h"
#include "ui/window/productpresenter.h"

#include <QLocale>

using namespace Qt::Literals::StringLiterals;

namespace {

QStringList ids(const QList<CatalogApp> &apps)
{
    QStringList result;
    result.reserve(apps.size());
    for (const CatalogApp &app : apps)
        result.append(app.id);
    return result;
}

} // namespace

UpdatesPresenter::UpdatesPresenter(QObject *parent) : QObject(parent) { }

void UpdatesPresenter::setLauncher(Launcher *launcher)
{
    if (!followLauncher(m_launcher, launcher, this,
            { &Launcher::productStateChanged, &Launcher::operationsChanged, &Launcher::lastCheckedChanged,
                &Launcher::selfUpdateChanged }))
        return;
    if (launcher)
        connect(launcher, &Launcher::productStateChanged, this, &UpdatesPresenter::updateLists);
    Q_EMIT launcherChanged();
    Q_EMIT changed();
    updateLists();
}

void UpdatesPresenter::updateLists()
{
    QStringList updates;
    QStringList current;
    if (m_launcher) {
        updates = ids(m_launcher->updates());
        for (const CatalogApp &app : m_launcher->installedPlugins()) {
            if (!m_launcher->updateAvailable(app))
                current.append(app.id);
        }
    }
    if (updates != m_updateIds) {
        m_updateIds = updates;
        Q_EMIT updateIdsChanged();
    }
    if (current != m_currentIds) {
        m_currentIds = current;
        Q_EMIT currentIdsChanged();
    }
}

QString UpdatesPresenter::subtitle() const
{
    if (!loaded())
        return siteText(u"Checking {site}…"_s);
    const int count = m_launcher->updatesCount();
    if (count == 1)
        return u"1 update is ready."_s;
    if (count == 0)
        return u"Everything is up to date."_s;
    return QString::number(count) + u" updates are ready."_s;
}

bool UpdatesPresenter::loaded() const
{
    return m_launcher && m_launcher->loaded();
}

bool UpdatesPresenter::updateAllEnabled() const
{
    return m_launcher && !m_launcher->updates().isEmpty() && !m_launcher->busy();
}

bool UpdatesPresenter::showsSelfUpdate() const
{
    return m_launcher && m_launcher->selfUpdate().has_value();
}

bool UpdatesPresenter::showsSummary() const
{
    return loaded() && m_launcher->updatesCount() == 0;
}

QString UpdatesPresenter::lastCheckedText() const
{
    if (!m_launcher || !m_launcher->lastChecked())
        return QString();
    const QTime time = m_launcher->lastChecked()->toLocalTime().time();
    return u"Last checked at "_s + QLocale().toString(time, QLocale::ShortFormat) + u'.';
}

bool UpdatesPresenter::showsNothingInstalled() const
{
    return loaded() && m_currentIds.isEmpty() && m_launcher->updatesCount() == 0;
}

void UpdatesPresenter::updateAll()
{
    if (updateAllEnabled())
        m_launcher->updateAll();
}

void UpdatesPresenter::browseProducts()
{
    if (m_launcher)
        m_launcher->setTab(Tab::Products);
}

SelfUpdatePresenter::SelfUpdatePresenter(QObject *parent) : QObject(parent) { }

void SelfUpdatePresenter::setLauncher(Launcher *launcher)
{
    if (!followLauncher(m_launcher, launcher, this,
            { &Launcher::selfUpdateChanged, &Launcher::selfOpChanged, &Launcher::errorsChanged,
                &Launcher::operationsChanged }))
        return;
    Q_EMIT launcherChanged();
    Q_EMIT changed();
}

QVariantMap SelfUpdatePresenter::app() const
{
    return m_launcher && m_launcher->selfUpdate() ? QmlValues::app(*m_launcher->selfUpdate()) : QVariantMap();
}

QString SelfUpdatePresenter::currentVersion() const
{
    return m_launcher ? m_launcher->currentVersion() : QString();
}

QString SelfUpdatePresenter::version() const
{
    return m_launcher && m_launcher->selfUpdate() ? m_launcher->selfUpdate()->version : QString();
}

SelfUpdatePresenter::Status SelfUpdatePresenter::status() const
{
    if (m_launcher && m_launcher->selfOp())
        return Status::Progress;
    if (m_launcher && m_launcher->errors().contains(Launcher::launcherKey.toString()))
        return Status::Error;
    return Status::Note;
}

QString SelfUpdatePresenter::statusText() const
{
    switch (status()) {
    case Status::Progress: return QString();
    case Status::Error: return m_launcher->errors().value(Launcher::launcherKey.toString());
    case Status::Note: break;
    }
    if (m_launcher && m_launcher->selfUpdate()) {
        const auto &notes = m_launcher->selfUpdate()->notes;
        if (notes && !notes->isEmpty())
            return notes->first();
    }
    return u"Opens from Downloads. Drag it into Applications."_s;
}

double SelfUpdatePresenter::progress() const
{
    return m_launcher && m_launcher->selfOp() ? m_launcher->selfOp()->progress : 0;
}

QString SelfUpdatePresenter::progressName() const
{
    if (!m_launcher || !m_launcher->selfOp())
        return QString();
    return ProductPresenter::progressName(*m_launcher->selfOp(), u"Tavuri Portal"_s);
}

bool SelfUpdatePresenter::downloadEnabled() const
{
    return m_launcher && m_launcher->selfUpdate() && !m_launcher->busy();
}

void SelfUpdatePresenter::download()
{
    if (downloadEnabled())
        m_launcher->downloadLauncher(*m_launcher->selfUpdate());
}
