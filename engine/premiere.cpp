#include "engine/premiere.h"

#include "platform/runningapps.h"
#include "platform/settings.h"

#include <QDir>
#include <QFileInfo>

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
    // Under a stand-in system root only applications inside that root count, so that a demo or a
    // test sees its own stand-in Premiere Pro and never one that another root runs.
    const QString root = Settings::current().systemRoot;
    QString inside;
    if (root != u"/"_s) {
        inside = QFileInfo(root).canonicalFilePath();
        if (inside.isEmpty())
            return false;
        inside += u'/';
    }
    const QList<RunningApp> apps = RunningApps::list();
    return std::any_of(apps.cbegin(), apps.cend(), [&inside](const RunningApp &app) {
        return app.bundleIdentifier.startsWith(u"com.adobe.PremierePro"_s)
            && (inside.isEmpty() || app.bundlePath.startsWith(inside));
    });
}

} // namespace Premiere
