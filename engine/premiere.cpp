#include "engine/premiere.h"

#include "platform/runningapps.h"
#include "platform/settings.h"

#include <QDir>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace Premiere {

QStringList installedApps()
{
    const QDir applications(systemPath(u"/Applications"));
    QStringList names
        = applications.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    names.removeIf([](const QString &name) { return !name.startsWith(u"Adobe Premiere Pro 20"_s); });
    // Plain code-unit order, not the locale's: the year after the prefix then sorts the newest last.
    std::sort(names.begin(), names.end());
    return names;
}

bool isRunning()
{
    const QList<RunningApp> apps = RunningApps::list();
    return std::any_of(apps.cbegin(), apps.cend(),
        [](const RunningApp &app) { return app.bundleIdentifier.startsWith(u"com.adobe.PremierePro"_s); });
}

} // namespace Premiere
