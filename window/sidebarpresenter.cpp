/*
 * Derives the sidebar's values on demand from the launcher and the navigation and keeps no copy of
 * them. The launcher's signals are passed straight on as this object's own, grouped by the getters
 * that read the changed state, so bindings know when to read again. Control runs the other way
 * through checkAgain(), which starts a catalog refresh, and choose(), which moves the navigation
 * to a page.
 */
#include "window/sidebarpresenter.h"

#include "platform/settings.h"
#include "platform/starttask.h"
#include "window/follow.h"
#include "window/windowlogging.h"

using namespace Qt::Literals::StringLiterals;

SidebarPresenter::SidebarPresenter(QObject *parent) : QObject(parent) { }

void SidebarPresenter::setLauncher(Launcher *launcher)
{
    if (m_launcher == launcher)
        return;
    // The handles are dropped one by one. If the old launcher was already destroyed, Qt has cut
    // its connections and these calls do nothing.
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_launcher = launcher;
    if (launcher) {
        // The check button needs two sources because checkEnabled() reads both busy() and
        // refreshing().
        m_connections = {
            connect(launcher, &Launcher::productStateChanged, this, &SidebarPresenter::navItemsChanged),
            connect(launcher, &Launcher::premiereAppsChanged, this, &SidebarPresenter::setupLinesChanged),
            connect(launcher, &Launcher::upiaFoundChanged, this, &SidebarPresenter::setupLinesChanged),
            connect(launcher, &Launcher::offlineNoteChanged, this, &SidebarPresenter::setupLinesChanged),
            connect(launcher, &Launcher::loadErrorChanged, this, &SidebarPresenter::setupLinesChanged),
            connect(launcher, &Launcher::refreshingChanged, this, &SidebarPresenter::checkChanged),
            connect(launcher, &Launcher::operationsChanged, this, &SidebarPresenter::checkChanged),
        };
    }
    // Another launcher, or none, can change all the values, so each group is announced. The
    // version has no signal of its own and relies on launcherChanged.
    Q_EMIT launcherChanged();
    Q_EMIT navItemsChanged();
    Q_EMIT setupLinesChanged();
    Q_EMIT checkChanged();
}

void SidebarPresenter::setNavigation(Navigation *navigation)
{
    // The tab signal leads to navItemsChanged because the selected flag is part of each entry.
    if (!follow(m_navigation, navigation, this, { &Navigation::tabChanged }, &SidebarPresenter::navItemsChanged))
        return;
    Q_EMIT navigationChanged();
    Q_EMIT navItemsChanged();
}

QVariantList SidebarPresenter::navItems() const
{
    struct Entry
    {
        Tab tab;
        QString symbol;
    };
    const Entry entries[] = {
        { Tab::Updates, u"arrow.down.circle"_s },
        { Tab::Products, u"square.grid.2x2"_s },
        { Tab::Activity, u"clock"_s },
        { Tab::Account, u"person.crop.circle"_s },
    };
    QVariantList items;
    for (const Entry &entry : entries) {
        // Only Updates counts something: the pending updates, the portal's own included.
        const int badge = entry.tab == Tab::Updates && m_launcher ? m_launcher->updatesCount() : 0;
        // The tab travels as its integer value, the same number choose() accepts. Without a
        // navigation no entry is selected.
        items.append(QVariantMap {
            { u"tab"_s, static_cast<int>(entry.tab) },
            { u"title"_s, Tabs::text(entry.tab) },
            { u"symbol"_s, entry.symbol },
            { u"badge"_s, badge },
            { u"badgeDescription"_s, badgeDescription(badge) },
            { u"selected"_s, m_navigation && m_navigation->tab() == entry.tab },
        });
    }
    return items;
}

QString SidebarPresenter::premiereText(const QStringList &premiereApps)
{
    if (premiereApps.isEmpty())
        return tr("Premiere Pro not found");
    // The last entry counts as the newest, so the list must be ordered oldest first. A folder
    // "Adobe Premiere Pro 2025" reads "Premiere Pro 2025"; the copy is there because remove()
    // edits the string in place.
    return QString(premiereApps.last()).remove(u"Adobe "_s);
}

QString SidebarPresenter::badgeDescription(int count)
{
    if (count <= 0)
        return {};
    //: What a screen reader says for the count beside "Updates" in the sidebar.
    return tr("%n update(s)", nullptr, count);
}

QVariantList SidebarPresenter::setupLines() const
{
    if (!m_launcher)
        return {};
    const bool premiere = !m_launcher->premiereApps().isEmpty();
    const bool agent = m_launcher->upiaFound();
    // Reachability is inferred from the launcher's state, not probed here: either an offline note
    // or a load error turns the line to "Offline".
    const bool site = !m_launcher->offlineNote() && !m_launcher->loadError();
    const auto line = [](const QString &name, bool ok, const QString &text) {
        return QVariantMap { { u"name"_s, name }, { u"ok"_s, ok }, { u"text"_s, text } };
    };
    return {
        line(u"premiere"_s, premiere, premiereText(m_launcher->premiereApps())),
        line(u"agent"_s, agent, agent ? tr("Creative Cloud installer") : tr("Creative Cloud not found")),
        //: {site} is the service's host name; keep it as it is.
        line(u"site"_s, site, site ? siteText(tr("{site} reachable")) : tr("Offline")),
    };
}

QString SidebarPresenter::checkTitle() const
{
    return m_launcher && m_launcher->refreshing() ? tr("Checking…") : tr("Check again");
}

QString SidebarPresenter::checkName() const
{
    //: The sidebar's "Check again" as a screen reader names it, apart from the account's.
    return m_launcher && m_launcher->refreshing() ? tr("Checking the catalog…") : tr("Check the catalog again");
}

bool SidebarPresenter::checkEnabled() const
{
    return m_launcher && !m_launcher->busy() && !m_launcher->refreshing();
}

QString SidebarPresenter::versionText() const
{
    return m_launcher ? u"v"_s + m_launcher->currentVersion() : QString();
}

void SidebarPresenter::checkAgain()
{
    // QML can call this whatever the button shows, so the condition is tested again. It also
    // ensures that the launcher exists before it is used below.
    if (!checkEnabled())
        return;
    Tasks::start(m_launcher->refresh(), u"Check again"_s, lcWindow);
}

void SidebarPresenter::choose(int tab)
{
    // The range is checked before the cast: with four pages, 0 to 3 pass, while -1 and 4 are
    // ignored. This holds as long as the Tab values run from 0 without gaps and all() lists each
    // one.
    if (m_navigation && tab >= 0 && tab < Tabs::all().size())
        m_navigation->setTab(static_cast<Tab>(tab));
}
