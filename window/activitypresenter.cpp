/*
 * Builds display rows from a launcher's activity log and keeps them in a keyed list. A change of
 * the log or of the launcher rebuilds all rows through update(), and clear() goes to the launcher,
 * whose change signal brings the new rows back.
 */
#include "window/activitypresenter.h"

#include "catalog/formatting.h"

using namespace Qt::Literals::StringLiterals;

ActivityPresenter::ActivityPresenter(Clock &clock, QObject *parent) : QObject(parent), m_clock(clock) { }

void ActivityPresenter::setLauncher(Launcher *launcher)
{
    if (m_launcher == launcher)
        return;
    disconnect(m_connection);
    m_launcher = launcher;
    if (launcher)
        m_connection = connect(launcher, &Launcher::activityChanged, this, &ActivityPresenter::update);
    Q_EMIT launcherChanged();
    // Also runs for a null launcher, which empties the list.
    update();
}

QString ActivityPresenter::when(const QDateTime &date, const QDateTime &now)
{
    // Counts from the entry to now, so a past entry gives a positive number: 90 for one made 90
    // seconds ago.
    return relativeTime(date.secsTo(now), RelativeStyle::Named);
}

void ActivityPresenter::update()
{
    QList<KeyedRows::Row> rows;
    if (m_launcher) {
        // Read once, so all rows are measured against the same moment.
        const QDateTime now = m_clock.now();
        for (const ActivityItem &item : m_launcher->activity())
            rows.append(KeyedRows::Row { item.idText(), item.displayText(), item.failed(), when(item.date, now) });
    }
    m_list.setRows(rows);
    // Comes after setRows because description() takes its count from the list.
    Q_EMIT rowsChanged();
}

QString ActivityPresenter::description() const
{
    //: The activity log's list as a screen reader announces it.
    return tr("%n entry(s)", nullptr, m_list.count());
}

bool ActivityPresenter::empty() const
{
    return !m_launcher || m_launcher->activity().isEmpty();
}

void ActivityPresenter::clear()
{
    if (m_launcher)
        m_launcher->clearActivity();
}
