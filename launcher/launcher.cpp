// The model's state, its derived values and the refresh. The operations on products, the
// activity log, the portal's own update and what QML sees live in operations.cpp,
// activity.cpp, selfupdate.cpp and qml.cpp.
#include "launcher/launcher.h"

#include "catalog/catalogstore.h"
#include "catalog/versions.h"
#include "engine/premiere.h"
#include "engine/upia.h"
#include "engine/workdirs.h"
#include "launcher/activitystore.h"
#include "launcher/logging.h"
#include "platform/badge.h"
#include "platform/installation.h"
#include "platform/scopeexit.h"
#include "platform/settings.h"
#include "platform/workspace.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QCoroTimer>
#include <QPointer>
#include <QTimer>
#include <QtConcurrent>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

QString runningVersion()
{
    return Installation::own().version;
}

CatalogApp placeholder(const QString &name)
{
    CatalogApp app;
    app.id = name.toLower();
    app.name = name;
    app.version = u"0"_s;
    app.download = QString();
    app.sha256 = QString();
    return app;
}

} // namespace

Launcher::Launcher(Clock &clock, QObject *parent)
    : QObject(parent),
      m_clock(clock),
      m_premiereApps(Premiere::installedApps()),
      m_upiaFound(Upia::exists()),
      m_activity(ActivityStore::load()),
      m_currentVersion(runningVersion())
{
    followActivity();
}

Launcher::~Launcher() = default;

QList<CatalogApp> Launcher::placeholderApps()
{
    return { placeholder(u"Quillmark"_s), placeholder(u"Ferrowave"_s), placeholder(u"Lumidesk"_s) };
}

// Derived values.

bool Launcher::busy() const
{
    return !m_ops.isEmpty() || m_selfOp.has_value();
}

QList<CatalogApp> Launcher::plugins() const
{
    QList<CatalogApp> result;
    std::copy_if(m_apps.cbegin(), m_apps.cend(), std::back_inserter(result),
        [](const CatalogApp &app) { return app.isPlugin(); });
    return result;
}

Row Launcher::rowFor(const CatalogApp &app) const
{
    if (!m_loaded)
        return Row::checking();
    const auto found = m_installed.constFind(app.adobeName());
    return found == m_installed.cend() ? Row::notInstalled() : Row::installed(*found);
}

bool Launcher::updateAvailable(const CatalogApp &app) const
{
    const Row row = rowFor(app);
    return row.kind == Row::Kind::Installed && isNewer(app.version, row.version);
}

Launcher::Change Launcher::changeFor(const CatalogApp &app, Goal goal) const
{
    const bool installed = rowFor(app).kind == Row::Kind::Installed;
    switch (goal) {
    case Goal::Absent: return installed ? Change::Remove : Change::None;
    case Goal::Present: return installed ? Change::None : Change::Install;
    case Goal::Latest: break;
    }
    if (!installed)
        return Change::Install;
    return updateAvailable(app) ? Change::Update : Change::None;
}

// updates() and installedPlugins() walk the catalog in place: a copy of plugins() would cost a
// record per catalog entry on every call, and the window asks often.
QList<CatalogApp> Launcher::updates() const
{
    QList<CatalogApp> result;
    for (const CatalogApp &app : m_apps) {
        if (app.isPlugin() && updateAvailable(app))
            result.append(app);
    }
    return result;
}

int Launcher::updatesCount() const
{
    return int(updates().size()) + (m_selfUpdate ? 1 : 0);
}

QList<CatalogApp> Launcher::installedPlugins() const
{
    QList<CatalogApp> result;
    for (const CatalogApp &app : m_apps) {
        if (app.isPlugin() && m_installed.contains(app.adobeName()))
            result.append(app);
    }
    return result;
}

std::optional<double> Launcher::overallProgress() const
{
    if (!m_ops.isEmpty()) {
        double highest = 0;
        for (const Op &op : m_ops)
            highest = std::max(highest, op.progress);
        return highest;
    }
    if (m_selfOp)
        return m_selfOp->progress;
    return std::nullopt;
}

// Refresh.

QCoro::Task<> Launcher::refresh()
{
    if (m_refreshing)
        co_return;
    setRefreshing(true);
    QPointer<Launcher> self(this);
    // However the refresh ends (a failure included), it is over: a flag left set would turn
    // every later refresh into nothing.
    const ScopeExit ended([self] {
        if (!self)
            return;
        self->setRefreshing(false);
        self->setLastChecked(self->m_clock.now());
        self->syncBadge();
    });
    setPremiereApps(Premiere::installedApps());
    setUpiaFound(Upia::exists());
    QFuture<QMap<QString, QString>> installedList = QtConcurrent::run([] { return Upia::installedPremierePlugins(); });
    // Work folders left by an install that was stopped (a killed process, a crash) go at the
    // first refresh, meanwhile.
    QFuture<QList<Engine::HandOver>> cleaning;
    if (!std::exchange(m_cleanedWorkDirs, true)) {
        cleaning = QtConcurrent::run([] {
            QList<Engine::HandOver> handOvers;
            Engine::removeStaleWorkDirs(&handOvers);
            return handOvers;
        });
    }

    std::optional<QString> failure;
    try {
        auto loading = CatalogStore::load();
        CatalogLoad load = co_await std::move(loading);
        if (!self)
            co_return;
        setApps(std::move(load.apps));
        if (load.fromCache)
            setOfflineNote(tr("You're offline, so this is the list from the last time you were connected."));
        else
            setOfflineNote(std::nullopt);
        setLoadError(std::nullopt);
    } catch (const Error &error) {
        failure = error.message();
    } catch (const std::exception &) {
        failure = QString();
    }
    if (!self)
        co_return;
    if (failure) {
        if (m_apps.isEmpty())
            setApps(placeholderApps());
        setLoadError(failure->isEmpty() ? siteText(tr("Can't reach {site}.")) : *failure);
    }

    QMap<QString, QString> installed = co_await installedList;
    if (!self)
        co_return;
    setInstalled(std::move(installed));
    setLoaded(true);
    recogniseSelfUpdate();
    if (cleaning.isValid()) {
        const QList<Engine::HandOver> handOvers = co_await cleaning;
        if (!self)
            co_return;
        logStoppedInstalls(handOvers);
    }
}

QCoro::Task<> Launcher::reloadInstalled()
{
    QPointer<Launcher> self(this);
    auto reading = QtConcurrent::run([] { return Upia::installedPremierePlugins(); });
    QMap<QString, QString> installed = co_await reading;
    if (self)
        setInstalled(std::move(installed));
}

void Launcher::syncBadge()
{
    if (m_showsBadge)
        Badge::set(updatesCount());
}

void Launcher::openPremiere()
{
    if (m_premiereApps.isEmpty())
        return;
    const QString name = m_premiereApps.last();
    const QString bundle = systemPath(QString(u"/Applications/"_s + name + u'/' + name + u".app"_s));
    if (!Workspace::openApplication(bundle))
        qCWarning(lcLauncher) << "could not open" << bundle;
}

// Reports from background work.

Launcher::Reporter::Reporter(Launcher *launcher) : m_launcher(std::make_shared<const QPointer<Launcher>>(launcher)) { }

void Launcher::Reporter::operator()(Apply apply) const
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [launcher = m_launcher, apply = std::move(apply)] {
            Launcher *model = launcher->data();
            if (!model)
                return;
            if (!model->m_holdReports) {
                apply(*model);
                return;
            }
            model->m_heldReports.append([launcher, apply] {
                if (Launcher *later = launcher->data())
                    apply(*later);
            });
        },
        Qt::QueuedConnection);
}

QCoro::Task<> Launcher::drainReports()
{
    // A zero timer fires on a later pass of the event loop than the calls posted before it.
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(0);
    co_await timer;
}

void Launcher::holdReports(bool hold)
{
    m_holdReports = hold;
    if (hold)
        return;
    const auto held = std::exchange(m_heldReports, {});
    for (const auto &deliver : held)
        deliver();
}

// Setters: each publishes only a real change.

void Launcher::setApps(QList<CatalogApp> apps)
{
    if (m_apps == apps)
        return;
    m_apps = std::move(apps);
    Q_EMIT appsChanged();
    Q_EMIT productStateChanged();
}

void Launcher::setInstalled(QMap<QString, QString> installed)
{
    if (m_installed == installed)
        return;
    m_installed = std::move(installed);
    Q_EMIT installedChanged();
    Q_EMIT productStateChanged();
}

void Launcher::setLoaded(bool loaded)
{
    if (m_loaded == loaded)
        return;
    m_loaded = loaded;
    Q_EMIT loadedChanged();
    Q_EMIT productStateChanged();
}

void Launcher::setOfflineNote(std::optional<QString> note)
{
    if (m_offlineNote == note)
        return;
    m_offlineNote = std::move(note);
    Q_EMIT offlineNoteChanged();
}

void Launcher::setLoadError(std::optional<QString> error)
{
    if (m_loadError == error)
        return;
    m_loadError = std::move(error);
    Q_EMIT loadErrorChanged();
}

void Launcher::setPremiereApps(QStringList apps)
{
    if (m_premiereApps == apps)
        return;
    m_premiereApps = std::move(apps);
    Q_EMIT premiereAppsChanged();
}

void Launcher::setUpiaFound(bool found)
{
    if (m_upiaFound == found)
        return;
    m_upiaFound = found;
    Q_EMIT upiaFoundChanged();
}

void Launcher::setSelfUpdate(std::optional<CatalogApp> app)
{
    if (m_selfUpdate == app)
        return;
    m_selfUpdate = std::move(app);
    Q_EMIT selfUpdateChanged();
    Q_EMIT productStateChanged();
}

void Launcher::setRefreshing(bool refreshing)
{
    if (m_refreshing == refreshing)
        return;
    m_refreshing = refreshing;
    Q_EMIT refreshingChanged();
}

void Launcher::setLastChecked(QDateTime when)
{
    m_lastChecked = std::move(when);
    Q_EMIT lastCheckedChanged();
}

void Launcher::setDoneAt(QDateTime when)
{
    m_doneAt = std::move(when);
    Q_EMIT doneAtChanged();
}
