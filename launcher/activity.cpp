// The activity log: a short history of what was done to the user's plug-ins, kept across runs.
#include "launcher/launcher.h"

void Launcher::log(const QString &text)
{
    m_activity.prepend({ QUuid::createUuid(), m_clock.now(), text });
    if (m_activity.size() > ActivityStore::maxEntries)
        m_activity.resize(ActivityStore::maxEntries);
    ActivityStore::save(m_activity);
    Q_EMIT activityChanged();
}

void Launcher::clearActivity()
{
    m_activity.clear();
    ActivityStore::clear();
    Q_EMIT activityChanged();
}
