#pragma once

#include "launcher/launcher.h"
#include "window/navigation.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// What the sidebar shows of the product-state model: the four navigation entries with the
// update badge on Updates only, the three set-up lines, the "Check again" button and the version.
class SidebarPresenter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Launcher *launcher READ launcher WRITE setLauncher NOTIFY launcherChanged)
    // Where the window is: the page whose entry is selected.
    Q_PROPERTY(Navigation *navigation READ navigation WRITE setNavigation NOTIFY navigationChanged)
    // [{tab, title, symbol, badge, badgeDescription}] in page order.
    Q_PROPERTY(QVariantList navItems READ navItems NOTIFY navItemsChanged)
    // [{name, ok, text}]: the Premiere Pro, installer agent and web service lines.
    Q_PROPERTY(QVariantList setupLines READ setupLines NOTIFY setupLinesChanged)
    Q_PROPERTY(QString checkTitle READ checkTitle NOTIFY checkChanged)
    // The button as a screen reader names it, apart from the account's own "Check again".
    Q_PROPERTY(QString checkName READ checkName NOTIFY checkChanged)
    Q_PROPERTY(bool checkEnabled READ checkEnabled NOTIFY checkChanged)
    Q_PROPERTY(QString versionText READ versionText NOTIFY launcherChanged)

public:
    explicit SidebarPresenter(QObject *parent = nullptr);

    [[nodiscard]] Launcher *launcher() const { return m_launcher; }
    void setLauncher(Launcher *launcher);
    [[nodiscard]] Navigation *navigation() const { return m_navigation; }
    void setNavigation(Navigation *navigation);

    [[nodiscard]] QVariantList navItems() const;
    [[nodiscard]] QVariantList setupLines() const;
    [[nodiscard]] QString checkTitle() const;
    // "Check the catalog again", "Checking the catalog…".
    [[nodiscard]] QString checkName() const;
    [[nodiscard]] bool checkEnabled() const;
    [[nodiscard]] QString versionText() const;

    // The Premiere Pro line's text: the newest release's folder name without "Adobe ".
    [[nodiscard]] static QString premiereText(const QStringList &premiereApps);
    // "1 update", "3 updates"; empty for none.
    [[nodiscard]] static QString badgeDescription(int count);

    // "Check again": refreshes the catalog, unless the button is disabled.
    Q_INVOKABLE void checkAgain();
    // A navigation entry was chosen.
    Q_INVOKABLE void choose(int tab);

Q_SIGNALS:
    void launcherChanged();
    void navigationChanged();
    void navItemsChanged();
    void setupLinesChanged();
    void checkChanged();

private:
    QPointer<Launcher> m_launcher;
    QPointer<Navigation> m_navigation;
    QList<QMetaObject::Connection> m_connections;
};
