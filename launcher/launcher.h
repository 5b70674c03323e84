#pragma once

#include "catalog/catalogapp.h"
#include "launcher/activityitem.h"
#include "launcher/op.h"
#include "launcher/row.h"
#include "platform/clock.h"

#include <QCoroTask>
#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace Engine {
struct HandOver;
}

// The one model behind every page of the main window: the catalog list, what is installed, the
// operations in flight with their outcomes, the portal's own pending update and the activity
// log. It lives on the main thread, and every published value is
// written there; the operations suspend on background work and report through this state only.
//
// C++ reads the typed accessors; QML reads the properties, which carry the same state as plain
// values (a product as a map of its catalog fields and derived values, Op, Row and ActivityItem
// as gadgets, an absent optional as undefined).
class Launcher : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList apps READ qmlApps NOTIFY appsChanged)
    Q_PROPERTY(QVariantMap installed READ qmlInstalled NOTIFY installedChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    Q_PROPERTY(QVariant offlineNote READ qmlOfflineNote NOTIFY offlineNoteChanged)
    Q_PROPERTY(QVariant loadError READ qmlLoadError NOTIFY loadErrorChanged)
    Q_PROPERTY(QVariantMap ops READ qmlOps NOTIFY opsChanged)
    Q_PROPERTY(QVariantMap messages READ qmlMessages NOTIFY messagesChanged)
    Q_PROPERTY(QVariantMap errors READ qmlErrors NOTIFY errorsChanged)
    Q_PROPERTY(QStringList premiereApps READ premiereApps NOTIFY premiereAppsChanged)
    Q_PROPERTY(bool upiaFound READ upiaFound NOTIFY upiaFoundChanged)
    Q_PROPERTY(QVariant selfUpdate READ qmlSelfUpdate NOTIFY selfUpdateChanged)
    Q_PROPERTY(QVariant selfOp READ qmlSelfOp NOTIFY selfOpChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)
    Q_PROPERTY(QVariant lastChecked READ qmlLastChecked NOTIFY lastCheckedChanged)
    Q_PROPERTY(QVariant doneAt READ qmlDoneAt NOTIFY doneAtChanged)
    Q_PROPERTY(QVariantList activity READ qmlActivity NOTIFY activityChanged)
    // Derived values.
    Q_PROPERTY(bool busy READ busy NOTIFY operationsChanged)
    Q_PROPERTY(QVariant overallProgress READ qmlOverallProgress NOTIFY operationsChanged)
    Q_PROPERTY(QVariantList plugins READ qmlPlugins NOTIFY appsChanged)
    Q_PROPERTY(QVariantList updates READ qmlUpdates NOTIFY productStateChanged)
    Q_PROPERTY(int updatesCount READ updatesCount NOTIFY productStateChanged)
    Q_PROPERTY(QVariantList installedPlugins READ qmlInstalledPlugins NOTIFY productStateChanged)
    Q_PROPERTY(QString currentVersion READ currentVersion CONSTANT)

public:
    // The key of errors() that holds the failure of the portal's own download.
    static constexpr QStringView launcherKey = u"launcher";

    // Reads the installed Premiere Pro releases, whether the installer agent is there and the
    // stored activity log; starts no work. `clock` gives every reading of the time.
    explicit Launcher(Clock &clock = SystemClock::instance(), QObject *parent = nullptr);
    ~Launcher() override;

    // Published state.
    [[nodiscard]] const QList<CatalogApp> &apps() const { return m_apps; }
    [[nodiscard]] const QMap<QString, QString> &installed() const { return m_installed; }
    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] const std::optional<QString> &offlineNote() const { return m_offlineNote; }
    [[nodiscard]] const std::optional<QString> &loadError() const { return m_loadError; }
    [[nodiscard]] const QMap<QString, Op> &ops() const { return m_ops; }
    [[nodiscard]] const QMap<QString, QString> &messages() const { return m_messages; }
    [[nodiscard]] const QMap<QString, QString> &errors() const { return m_errors; }
    [[nodiscard]] const QStringList &premiereApps() const { return m_premiereApps; }
    [[nodiscard]] bool upiaFound() const { return m_upiaFound; }
    [[nodiscard]] const std::optional<CatalogApp> &selfUpdate() const { return m_selfUpdate; }
    [[nodiscard]] const std::optional<Op> &selfOp() const { return m_selfOp; }
    [[nodiscard]] bool refreshing() const { return m_refreshing; }
    [[nodiscard]] const std::optional<QDateTime> &lastChecked() const { return m_lastChecked; }
    [[nodiscard]] const std::optional<QDateTime> &doneAt() const { return m_doneAt; }
    [[nodiscard]] const QList<ActivityItem> &activity() const { return m_activity; }

    // Sets doneAt (the dot field's ripple); a successful install or update sets it too, and the
    // window at the end of its start-up intro.
    void setDoneAt(QDateTime when);

    // Derived values, computed on each read.
    [[nodiscard]] bool busy() const;
    [[nodiscard]] QList<CatalogApp> plugins() const;
    [[nodiscard]] Row rowFor(const CatalogApp &app) const;
    [[nodiscard]] bool updateAvailable(const CatalogApp &app) const;
    // A state asked of a plug-in: installed at any version, installed at the catalog's version
    // or newer, or not installed.
    enum class Goal { Present, Latest, Absent };
    // The operation that brings the plug-in to `goal` from what the agent lists now: Install when
    // it is not installed, Update when it is older than the catalog's version (Latest only),
    // Remove when it is installed (Absent), otherwise None.
    enum class Change { None, Install, Update, Remove };
    [[nodiscard]] Change changeFor(const CatalogApp &app, Goal goal) const;
    [[nodiscard]] QList<CatalogApp> updates() const;
    [[nodiscard]] int updatesCount() const;
    [[nodiscard]] QList<CatalogApp> installedPlugins() const;
    [[nodiscard]] std::optional<double> overallProgress() const;
    // The running portal's short version from its bundle's Info.plist; "0" when missing.
    [[nodiscard]] QString currentVersion() const { return m_currentVersion; }

    // Reloads the catalog, the installed list and the Premiere Pro releases, recognises the
    // portal's own update and brings the badge in step. A call while one runs does nothing.
    QCoro::Task<> refresh();
    // Rereads the installed plug-ins only (the agent runs in a background task).
    QCoro::Task<> reloadInstalled();
    // Shows updatesCount() on the dock badge, or hides it at 0.
    Q_INVOKABLE void syncBadge();
    // Opens the newest Premiere Pro release, when there is one.
    Q_INVOKABLE void openPremiere();

    // Installs the plug-in, or updates it when it is installed. Ignored while busy().
    QCoro::Task<> install(CatalogApp app);
    // Installs every pending update, one after another, in catalog order.
    QCoro::Task<> updateAll();
    // Removes the plug-in through the installer agent. Ignored while busy().
    QCoro::Task<> remove(CatalogApp app);

    // Adds an entry at the front of the activity log (at most 60 are kept) and stores the log.
    void log(const ActivityItem::Record &record);
    // Logs the installs that a stopped process had handed to the agent and the agent finished:
    // those whose plug-in is now listed at a version other than the one before.
    void logStoppedInstalls(const QList<Engine::HandOver> &handOvers);
    // Empties the activity log and deletes its stored value.
    Q_INVOKABLE void clearActivity();
    // Reads the stored log again, with the lines other processes added since. The window does
    // it whenever it becomes active.
    Q_INVOKABLE void reloadActivity();

    // Downloads the portal's new installer image into the Downloads folder, checks it against
    // the catalog's SHA-256 and opens it. Ignored while busy() or when the address is unusable.
    QCoro::Task<> downloadLauncher(CatalogApp app);
    // Whether this build updates itself (TAVURI_SELF_UPDATE). A build that a package manager
    // updates does not: it never offers a newer portal and downloadLauncher() does nothing.
    [[nodiscard]] static bool offersSelfUpdate();

    // The placeholder products shown on a first start without network: all coming soon.
    [[nodiscard]] static QList<CatalogApp> placeholderApps();

    // QML entry points: the operations by product id, started and left to report through the state.
    Q_INVOKABLE void startRefresh();
    Q_INVOKABLE void startInstall(const QString &id);
    Q_INVOKABLE void startUpdateAll();
    Q_INVOKABLE void startRemove(const QString &id);
    Q_INVOKABLE void startDownloadLauncher();
    [[nodiscard]] Q_INVOKABLE Row row(const QString &id) const;
    [[nodiscard]] Q_INVOKABLE bool hasUpdate(const QString &id) const;

    // Whether syncBadge() announces the count. A short-lived process (the command-line tool)
    // turns it off: docks drop a badge when its sender leaves the bus.
    void setShowsBadge(bool shows) { m_showsBadge = shows; }

    // While held, progress reports that reach the main thread wait instead of being applied;
    // releasing (holdReports(false)) applies the waiting ones in order. Lets tests deliver
    // reports late on purpose, as a busy main thread would.
    void holdReports(bool hold);

Q_SIGNALS:
    void appsChanged();
    void installedChanged();
    void loadedChanged();
    void offlineNoteChanged();
    void loadErrorChanged();
    void opsChanged();
    void messagesChanged();
    void errorsChanged();
    void premiereAppsChanged();
    void upiaFoundChanged();
    void selfUpdateChanged();
    void selfOpChanged();
    void refreshingChanged();
    void lastCheckedChanged();
    void doneAtChanged();
    void activityChanged();
    // `ops` or `selfOp` changed (busy, overallProgress).
    void operationsChanged();
    // `apps`, `installed`, `loaded` or `selfUpdate` changed (updates, updatesCount, installedPlugins).
    void productStateChanged();
    // The portal's installer image was downloaded, verified and handed to the desktop to open.
    void launcherDownloaded(const QString &path);

private:
    // Carries progress reports from whatever thread makes them to the main thread, each as a
    // small task holding only a weak reference to the model. Made on the main thread; the
    // report is applied only while the model exists, and the operation's own serial number
    // keeps it from touching an operation that has ended.
    class Reporter
    {
    public:
        using Apply = std::function<void(Launcher &)>;
        explicit Reporter(Launcher *launcher);
        void operator()(Apply apply) const;

    private:
        std::shared_ptr<const QPointer<Launcher>> m_launcher;
    };
    [[nodiscard]] Reporter reporter() { return Reporter(this); }
    // Resumes after the reports already queued for the main thread have been applied.
    [[nodiscard]] static QCoro::Task<> drainReports();

    QVariantList qmlApps() const;
    QVariantMap qmlInstalled() const;
    QVariant qmlOfflineNote() const;
    QVariant qmlLoadError() const;
    QVariantMap qmlOps() const;
    QVariantMap qmlMessages() const;
    QVariantMap qmlErrors() const;
    QVariant qmlSelfUpdate() const;
    QVariant qmlSelfOp() const;
    QVariant qmlLastChecked() const;
    QVariant qmlDoneAt() const;
    QVariantList qmlActivity() const;
    QVariant qmlOverallProgress() const;
    QVariantList qmlPlugins() const;
    QVariantList qmlUpdates() const;
    QVariantList qmlInstalledPlugins() const;
    [[nodiscard]] std::optional<CatalogApp> findApp(const QString &id) const;

    void setApps(QList<CatalogApp> apps);
    void setInstalled(QMap<QString, QString> installed);
    void setLoaded(bool loaded);
    void setOfflineNote(std::optional<QString> note);
    void setLoadError(std::optional<QString> error);
    void setPremiereApps(QStringList apps);
    void setUpiaFound(bool found);
    void setSelfUpdate(std::optional<CatalogApp> app);
    void setRefreshing(bool refreshing);
    void setLastChecked(QDateTime when);

    // Operation state, keyed by product id; each op gets a fresh serial number.
    quint64 startOp(const QString &id, Op op);
    void updateOp(const QString &id, quint64 serial, Op op);
    void endOp(const QString &id);
    void clearOutcome(const QString &id);
    void setMessage(const QString &id, const QString &message);
    void setError(const QString &id, const QString &error);
    void clearError(const QString &id);
    quint64 startSelfOp(Op op);
    void updateSelfOp(quint64 serial, Op op);
    void endSelfOp();
    void recogniseSelfUpdate();
    void followActivity();
    void setActivity(QList<ActivityItem> items);

    Clock &m_clock;
    QList<CatalogApp> m_apps;
    QMap<QString, QString> m_installed;
    bool m_loaded = false;
    std::optional<QString> m_offlineNote;
    std::optional<QString> m_loadError;
    QMap<QString, Op> m_ops;
    QMap<QString, quint64> m_opSerials;
    QMap<QString, QString> m_messages;
    QMap<QString, QString> m_errors;
    QStringList m_premiereApps;
    bool m_upiaFound = false;
    std::optional<CatalogApp> m_selfUpdate;
    std::optional<Op> m_selfOp;
    quint64 m_selfSerial = 0;
    quint64 m_nextSerial = 0;
    bool m_refreshing = false;
    std::optional<QDateTime> m_lastChecked;
    std::optional<QDateTime> m_doneAt;
    QList<ActivityItem> m_activity;
    QList<ActivityItem> m_unsavedActivity; // logged here, not yet in the store (its write failed)
    QString m_currentVersion;
    bool m_holdReports = false;
    QList<std::function<void()>> m_heldReports;
    bool m_showsBadge = true;
    bool m_cleanedWorkDirs = false; // the first refresh cleans what stopped installs left
};
