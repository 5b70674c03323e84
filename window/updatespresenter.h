#pragma once

#include "launcher/launcher.h"
#include "window/keyedrows.h"
#include "window/navigation.h"

#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// What the Updates page shows: the subtitle, "Update all" and whether it may run, and the rows
// of its list in order: the portal's own update, one card per update, the summary when nothing
// is pending, then the up-to-date section ("You haven't installed anything yet." or the heading
// and one row per current product). Only the rows that show exist.
class UpdatesPresenter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Launcher *launcher READ launcher WRITE setLauncher NOTIFY launcherChanged)
    // Where browseProducts() goes.
    Q_PROPERTY(Navigation *navigation READ navigation WRITE setNavigation NOTIFY navigationChanged)

    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(bool showsUpdateAll READ loaded NOTIFY changed)
    Q_PROPERTY(bool updateAllEnabled READ updateAllEnabled NOTIFY changed)
    Q_PROPERTY(QString lastCheckedText READ lastCheckedText NOTIFY changed)
    // The rows of the page's list, {key, kind, appId}, in order; `kind` is one of "self",
    // "update", "summary", "nothing", "heading" and "current", `appId` set for the products.
    Q_PROPERTY(KeyedRows *list READ list CONSTANT)

public:
    explicit UpdatesPresenter(QObject *parent = nullptr);

    [[nodiscard]] Launcher *launcher() const { return m_launcher; }
    void setLauncher(Launcher *launcher);
    [[nodiscard]] Navigation *navigation() const { return m_navigation; }
    void setNavigation(Navigation *navigation);

    // "Checking {site}…" before the first load, then "1 update is ready.", "Everything is up to
    // date." or "3 updates are ready.".
    [[nodiscard]] static QString subtitleFor(bool loaded, int updatesCount);
    // "Last checked at 9:41 AM." in the locale's short time format, no date; "" before the first
    // check.
    [[nodiscard]] static QString lastCheckedFor(const std::optional<QDateTime> &lastChecked, const QLocale &locale);
    // The locale's short time format without its seconds.
    [[nodiscard]] static QString shortTimeFormat(const QLocale &locale);

    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] bool loaded() const;
    [[nodiscard]] bool updateAllEnabled() const;
    [[nodiscard]] bool showsSelfUpdate() const;
    // The products with an update, in catalog order.
    [[nodiscard]] QStringList updateIds() const { return m_updateIds; }
    [[nodiscard]] bool showsSummary() const;
    [[nodiscard]] QString lastCheckedText() const;
    // The installed products that are current, in catalog order.
    [[nodiscard]] QStringList currentIds() const { return m_currentIds; }
    // "You haven't installed anything yet." with "Browse products".
    [[nodiscard]] bool showsNothingInstalled() const;
    [[nodiscard]] KeyedRows *list() { return &m_list; }

    // Installs every pending update; nothing while the button is disabled.
    Q_INVOKABLE void updateAll();
    Q_INVOKABLE void browseProducts();

Q_SIGNALS:
    void launcherChanged();
    void navigationChanged();
    void changed();

private:
    // The rows change only when their products do, so the cards (and the keyboard focus inside
    // them) stay while an operation reports progress.
    void updateLists();

    QPointer<Launcher> m_launcher;
    QPointer<Navigation> m_navigation;
    QStringList m_updateIds;
    QStringList m_currentIds;
    KeyedRows m_list { { QByteArrayLiteral("key"), QByteArrayLiteral("kind"), QByteArrayLiteral("appId") } };
};

// The card offering a newer portal: its versions, the one status line and "Download".
class SelfUpdatePresenter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Launcher *launcher READ launcher WRITE setLauncher NOTIFY launcherChanged)

    Q_PROPERTY(QVariantMap app READ app NOTIFY changed)
    Q_PROPERTY(QString currentVersion READ currentVersion NOTIFY changed)
    Q_PROPERTY(QString version READ version NOTIFY changed)
    Q_PROPERTY(QString versionChange READ versionChange NOTIFY changed)
    Q_PROPERTY(Status status READ status NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(QString progressName READ progressName NOTIFY changed)
    Q_PROPERTY(bool downloadEnabled READ downloadEnabled NOTIFY changed)

public:
    // The download in flight wins over its last error, which wins over the entry's note.
    enum class Status { Progress, Error, Note };
    Q_ENUM(Status)

    explicit SelfUpdatePresenter(QObject *parent = nullptr);

    // The status line: the download's progress, else its error, else where the last download
    // was saved, else the entry's first note, else "Opens from Downloads. Drag it into
    // Applications." where the desktop opens the image (`opensImages`) and "Saves the new
    // version in Downloads." where it does not (the text is "" for the progress).
    [[nodiscard]] static Status statusFor(bool downloading, const std::optional<QString> &error);
    [[nodiscard]] static QString statusTextFor(bool downloading, const std::optional<QString> &error,
        const std::optional<QString> &saved, const std::optional<QStringList> &notes, bool opensImages);

    [[nodiscard]] Launcher *launcher() const { return m_launcher; }
    void setLauncher(Launcher *launcher);

    [[nodiscard]] QVariantMap app() const;
    [[nodiscard]] QString currentVersion() const;
    [[nodiscard]] QString version() const;
    // "0.1.0 to 0.2.0", as a screen reader reads the version line.
    [[nodiscard]] QString versionChange() const;
    [[nodiscard]] Status status() const;
    // statusTextFor() of the launcher's state on this desktop; "" while the download runs.
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] double progress() const;
    // "Downloading Tavuri Portal, 40 percent".
    [[nodiscard]] QString progressName() const;
    [[nodiscard]] bool downloadEnabled() const;

    Q_INVOKABLE void download();

Q_SIGNALS:
    void launcherChanged();
    void changed();

private:
    // The portal download's last error, and the sentence of where it was last saved.
    [[nodiscard]] std::optional<QString> error() const;
    [[nodiscard]] std::optional<QString> saved() const;

    QPointer<Launcher> m_launcher;
};
