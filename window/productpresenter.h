#pragma once

#include "catalog/catalogapp.h"
#include "launcher/launcher.h"
#include "window/navigation.h"

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The facts about one product that its card's rules read, as the launcher publishes them.
struct ProductState
{
    Row row;                      // checking, installed at a version, or not installed
    bool updateAvailable = false; // installed, and the catalog's version is newer
    bool comingSoon = false;
    QString version;          // the catalog's version
    bool busy = false;        // any operation runs anywhere
    bool upiaFound = false;   // the installer agent is there
    bool hasPremiere = false; // a Premiere Pro release is installed
    bool premiereRunning = false;
    bool inFlight = false;   // an operation on this product runs
    bool hasError = false;   // the last operation on it failed
    bool hasMessage = false; // the last operation on it succeeded
};

// What one product's card shows and what its controls do: the status chip, the action button,
// the feedback line, the facts and notes of the open card, the Premiere Pro and Remove buttons
// with the removal question, and the version line of an update card. The product is the first
// catalog entry with `appId`; every value follows the launcher's published state.
class ProductPresenter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Launcher *launcher READ launcher WRITE setLauncher NOTIFY launcherChanged)
    // Where the window is: whether this product's card is open, and where show() goes.
    Q_PROPERTY(Navigation *navigation READ navigation WRITE setNavigation NOTIFY navigationChanged)
    Q_PROPERTY(QString appId READ appId WRITE setAppId NOTIFY appIdChanged)

    Q_PROPERTY(QVariantMap app READ app NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString tagline READ tagline NOTIFY changed)
    Q_PROPERTY(bool beta READ beta NOTIFY changed)
    Q_PROPERTY(bool open READ open NOTIFY changed)

    Q_PROPERTY(Chip chip READ chip NOTIFY changed)
    Q_PROPERTY(QString chipText READ chipText NOTIFY changed)

    Q_PROPERTY(QString actionTitle READ actionTitle NOTIFY changed)
    Q_PROPERTY(QString actionName READ actionName NOTIFY changed)
    Q_PROPERTY(bool actionEnabled READ actionEnabled NOTIFY changed)

    Q_PROPERTY(Feedback feedback READ feedback NOTIFY changed)
    Q_PROPERTY(QString feedbackText READ feedbackText NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(QString progressName READ progressName NOTIFY changed)

    Q_PROPERTY(QVariantList facts READ facts NOTIFY changed)
    Q_PROPERTY(QStringList notes READ notes NOTIFY changed)
    Q_PROPERTY(bool showsNotes READ showsNotes NOTIFY changed)
    Q_PROPERTY(bool showsUpdateNotes READ showsUpdateNotes NOTIFY changed)

    Q_PROPERTY(bool installed READ installed NOTIFY changed)
    Q_PROPERTY(QString installedVersion READ installedVersion NOTIFY changed)
    Q_PROPERTY(QString version READ version NOTIFY changed)
    Q_PROPERTY(QString sizeText READ sizeText NOTIFY changed)
    Q_PROPERTY(QString versionChange READ versionChange NOTIFY changed)

    Q_PROPERTY(bool premiereRunning READ premiereRunning NOTIFY changed)
    Q_PROPERTY(QString premiereTitle READ premiereTitle NOTIFY changed)
    Q_PROPERTY(bool premiereEnabled READ premiereEnabled NOTIFY changed)
    Q_PROPERTY(bool removeEnabled READ removeEnabled NOTIFY changed)
    Q_PROPERTY(QString removeQuestion READ removeQuestion NOTIFY changed)
    Q_PROPERTY(QString removeMessage READ removeMessage CONSTANT)
    Q_PROPERTY(QString removeTitle READ removeTitle NOTIFY changed)
    Q_PROPERTY(QString keepTitle READ keepTitle NOTIFY changed)
    Q_PROPERTY(QString removeAskName READ removeAskName NOTIFY changed)
    // Whether the presenter looks for a running Premiere Pro while its card is open (the card's
    // own does; a second one for the same product need not).
    Q_PROPERTY(bool watchesPremiere READ watchesPremiere WRITE setWatchesPremiere NOTIFY changed)

public:
    // The status chip, by the product's row.
    enum class Chip {
        Checking,     // "Checking…"
        ComingSoon,   // an outlined dot, "Coming soon"
        NotInstalled, // "Not installed"
        UpdateReady,  // a `signal` dot, "1.2.0 installed, 1.3.0 ready"
        Installed,    // a check mark, "Installed 1.2.0"
    };
    Q_ENUM(Chip)

    // The feedback line: the operation in flight wins over the last error, which wins over the
    // last message.
    enum class Feedback { None, Progress, Error, Message };
    Q_ENUM(Feedback)

    explicit ProductPresenter(QObject *parent = nullptr);

    // The rules, over a product's state.
    [[nodiscard]] static Chip chipFor(const ProductState &state);
    // "Install", "Update", or "" for no button.
    [[nodiscard]] static QString actionTitleFor(const ProductState &state);
    [[nodiscard]] static bool actionEnabledFor(const ProductState &state);
    [[nodiscard]] static Feedback feedbackFor(const ProductState &state);
    [[nodiscard]] static QString premiereTitleFor(const ProductState &state);
    [[nodiscard]] static bool premiereEnabledFor(const ProductState &state);
    [[nodiscard]] static bool removeEnabledFor(const ProductState &state);
    // The facts of the product's open card that have a value, in order, each {label, value,
    // name}: the label in upper case and the accessible name "Latest: 1.3.0". `installedVersion`
    // is "" when the product is not installed.
    [[nodiscard]] static QVariantList factsFor(const CatalogApp &app, const QString &installedVersion);
    // "· 12.3 MB" for the download (the bare package's size when the catalog gives it), or "".
    [[nodiscard]] static QString sizeTextFor(const CatalogApp &app);

    // The product's state now; a product missing from the catalog reads as checking.
    [[nodiscard]] ProductState state() const;

    [[nodiscard]] Launcher *launcher() const { return m_launcher; }
    void setLauncher(Launcher *launcher);
    [[nodiscard]] Navigation *navigation() const { return m_navigation; }
    void setNavigation(Navigation *navigation);
    [[nodiscard]] QString appId() const { return m_appId; }
    void setAppId(const QString &id);

    [[nodiscard]] QVariantMap app() const;
    [[nodiscard]] QString name() const;
    [[nodiscard]] QString tagline() const;
    [[nodiscard]] bool beta() const;
    [[nodiscard]] bool open() const;

    [[nodiscard]] Chip chip() const;
    [[nodiscard]] QString chipText() const;

    // "Install", "Update" or "" (no button).
    [[nodiscard]] QString actionTitle() const;
    // The button as a screen reader names it: "Install Cutter", "Update Cutter".
    [[nodiscard]] QString actionName() const;
    [[nodiscard]] bool actionEnabled() const;

    [[nodiscard]] Feedback feedback() const;
    // The stage of the operation in flight, or the error, or the message.
    [[nodiscard]] QString feedbackText() const;
    [[nodiscard]] double progress() const;
    // The progress bar's accessible name: "Installing Cutter, 40 percent".
    [[nodiscard]] QString progressName() const;
    // A progress bar's accessible name for an operation on the product called `name`.
    [[nodiscard]] static QString progressName(const Op &op, const QString &name);

    [[nodiscard]] QVariantList facts() const;
    [[nodiscard]] QStringList notes() const;
    [[nodiscard]] bool showsNotes() const { return !notes().isEmpty(); }
    // An update card hides its notes while an operation on the product runs.
    [[nodiscard]] bool showsUpdateNotes() const;

    [[nodiscard]] bool installed() const;
    // The installed version; "" when the product is not installed.
    [[nodiscard]] QString installedVersion() const;
    [[nodiscard]] QString version() const;
    [[nodiscard]] QString sizeText() const;
    // The version line as a screen reader reads it: "1.2.0 to 1.3.0".
    [[nodiscard]] QString versionChange() const;
    [[nodiscard]] static QString versionChange(const QString &from, const QString &to);

    [[nodiscard]] bool premiereRunning() const { return m_premiereRunning; }
    [[nodiscard]] QString premiereTitle() const;
    [[nodiscard]] bool premiereEnabled() const;
    [[nodiscard]] bool removeEnabled() const;
    // The removal confirmation: "Remove Cutter from Premiere Pro?", its message and the title
    // of the button that removes, "Remove Cutter".
    [[nodiscard]] QString removeQuestion() const;
    [[nodiscard]] static QString removeMessage();
    [[nodiscard]] QString removeTitle() const;
    // The card's Remove button as a screen reader names it: "Remove Cutter…" (it asks first).
    [[nodiscard]] QString removeAskName() const;
    // The removal question's "Cancel" as a screen reader names it: "Keep Cutter".
    [[nodiscard]] QString keepTitle() const;
    [[nodiscard]] bool watchesPremiere() const { return m_watchesPremiere; }
    void setWatchesPremiere(bool watches);

    // Opens the card, closing any other, or closes it when it is open.
    Q_INVOKABLE void toggle();
    // Installs or updates; nothing when the button is disabled.
    Q_INVOKABLE void act();
    Q_INVOKABLE void openPremiere();
    // Removes the plug-in (after the confirmation); nothing while busy.
    Q_INVOKABLE void remove();
    // Shows the product open on the Products page.
    Q_INVOKABLE void show();

    // How often Premiere Pro is looked for while the card shows its button (milliseconds).
    void setPremiereInterval(int ms) { m_premiereTimer.setInterval(ms); }

Q_SIGNALS:
    void launcherChanged();
    void navigationChanged();
    void appIdChanged();
    void changed();

private:
    void findApp();
    void watchPremiere();
    void checkPremiere();
    [[nodiscard]] Row row() const;
    [[nodiscard]] const Op *op() const;

    QPointer<Launcher> m_launcher;
    QPointer<Navigation> m_navigation;
    QString m_appId;
    std::optional<CatalogApp> m_app;
    bool m_premiereRunning = false;
    bool m_watchesPremiere = true;
    QTimer m_premiereTimer;
    QFutureWatcher<bool> m_premiereCheck;
};
Q_DECLARE_METATYPE(ProductState)
