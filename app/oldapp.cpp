#include "app/oldapp.h"

#include "app/alerts.h"
#include "app/logging.h"
#include "catalog/versions.h"
#include "engine/shell.h"
#include "platform/background.h"
#include "platform/bundle.h"
#include "platform/paths.h"
#include "platform/placewords.h"
#include "platform/runningapps.h"
#include "platform/settings.h"
#include "platform/userdefaults.h"
#include "platform/volumes.h"
#include "platform/workspace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace OldApp {

namespace {

constexpr int kMove = 0;  // the default button of both alerts
constexpr int kKeep = 1;  // the cancel button of both alerts
constexpr int kShown = 5; // files listed by name in the downloads alert

// The preconditions both offers share, in the order they are checked.
bool mayOffer(const QString &runningBundle, QStringView key)
{
    if (QFileInfo(runningBundle).fileName() != currentName)
        return false;
    if (Volumes::isMounted(runningBundle))
        return false;
    return !UserDefaults::open()->value(key.toString(), false).toBool();
}

void remember(QStringView key)
{
    UserDefaults::open()->setValue(key.toString(), true);
}

// Where a path leads, with links resolved, so that two ways of naming one place compare equal;
// the clean absolute path when it leads nowhere.
QString location(const QString &path)
{
    const QString real = QFileInfo(path).canonicalFilePath();
    return real.isEmpty() ? QDir::cleanPath(QDir(path).absolutePath()) : real;
}

struct Candidate
{
    QString path;   // the old copy
    QString folder; // the folder it was found in
};

std::optional<Candidate> findOldCopy(const QString &runningBundle)
{
    const QString running = location(runningBundle);
    const QStringList folders = { QFileInfo(QDir::cleanPath(runningBundle)).absolutePath(),
        systemPath(u"/Applications"), QDir::homePath() + u"/Applications"_s };
    QSet<QString> visited;
    for (const QString &folder : folders) {
        const QString standard = QDir::cleanPath(QDir(folder).absolutePath());
        if (visited.contains(standard))
            continue;
        visited.insert(standard);
        const QString path = standard + u'/' + oldName;
        if (!QFileInfo::exists(path) || location(path) == running)
            continue;
        if (Bundle::string(path, u"CFBundleIdentifier"_s) != oldID.toString())
            continue;
        return Candidate { path, standard };
    }
    return std::nullopt;
}

bool isRunning(const QString &bundle)
{
    const QString where = location(bundle);
    const QList<RunningApp> apps = RunningApps::list();
    return std::any_of(apps.begin(), apps.end(), [&](const RunningApp &app) { return app.bundlePath == where; });
}

Alert downloadsAlert(const QStringList &files)
{
    QStringList lines;
    for (qsizetype i = 0; i < std::min<qsizetype>(files.size(), kShown); ++i)
        lines.append(u"• "_s + QFileInfo(files.at(i)).fileName());
    QString text = QCoreApplication::translate("OldApp",
                       "These are the disk images you opened to install earlier versions. The app you are using now "
                       "doesn't need them.")
        + u"\n\n"_s + lines.join(u'\n');
    if (files.size() > kShown) {
        //: Below a list of files that names the first few of them.
        text += u'\n' + QCoreApplication::translate("OldApp", "and %n more", nullptr, int(files.size() - kShown));
    }
    return Alert { PlaceWords::moveOldDownloadsQuestion(int(files.size())), text,
        { PlaceWords::moveOldDownloadsButton(), QCoreApplication::translate("OldApp", "Keep them") }, kMove, kKeep };
}

} // namespace

QCoro::Task<> offer(QPointer<Alerts> alerts, QString runningBundle)
{
    if (!alerts || !mayOffer(runningBundle, keepKey))
        co_return;
    const std::optional<Candidate> old = findOldCopy(runningBundle);
    // The old copy running right now is left alone, and nothing is remembered.
    if (!old || isRunning(old->path))
        co_return;

    //: %1 is the name of the folder that holds the old copy, such as "Applications".
    Alert alert { PlaceWords::moveOldCopyQuestion(),
        QCoreApplication::translate(
            "OldApp", "Tavuri Portal is the same app under a new name, so the old copy in %1 isn't needed any more.")
            .arg(QFileInfo(old->folder).fileName()),
        { PlaceWords::moveOldCopyButton(), QCoreApplication::translate("OldApp", "Keep it") }, kMove, kKeep };
    auto asking = alerts->ask(std::move(alert));
    const int answer = co_await std::move(asking);
    if (answer == kMove)
        Workspace::moveToTrash(old->path); // not checked: a copy that stays is offered again
    else if (answer >= 0)
        remember(keepKey);
}

QCoro::Task<> offerOldDownloads(QPointer<Alerts> alerts, QString runningBundle)
{
    if (!alerts || !mayOffer(runningBundle, keepDownloadsKey))
        co_return;
    const QString current = Bundle::string(runningBundle, u"CFBundleShortVersionString"_s).value_or(u"0"_s);
    const QString folder = Paths::downloadsDir();
    auto scanning = inBackground([folder, current] { return oldDownloads(folder, current); });
    Outcome<QStringList> found = co_await scanning;
    if (!found.value) {
        qCWarning(lcApp) << "the scan for old downloads failed";
        co_return;
    }
    if (found.value->isEmpty() || !alerts)
        co_return;

    const QStringList files = *found.value;
    auto asking = alerts->ask(downloadsAlert(files));
    const int answer = co_await std::move(asking);
    if (answer == kMove) {
        for (const QString &file : files) // all of them, not only the five listed
            Workspace::moveToTrash(file);
    } else if (answer >= 0) {
        remember(keepDownloadsKey);
    }
}

QStringList oldDownloads(const QString &folder, const QString &current)
{
    const QDir dir(folder);
    if (!dir.isReadable())
        return {};
    QStringList names = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    const QRegularExpression pattern(downloadPattern.toString());
    if (!pattern.isValid())
        return {};
    // What is attached right now; when the tool cannot run, its output is an error text that
    // names no image, so nothing is left out because of it.
    const QString attached = shell(systemPath(u"/usr/bin/hdiutil"), { u"info"_s }).output;

    names.sort();
    QStringList result;
    for (const QString &name : std::as_const(names)) {
        const QRegularExpressionMatch match = pattern.match(name);
        if (!match.hasMatch() || isNewer(match.captured(1), current))
            continue;
        const QString path = dir.absoluteFilePath(name);
        const QFileInfo file(path);
        if (!file.exists() || file.isDir() || attached.contains(path))
            continue;
        result.append(path);
    }
    return result;
}

} // namespace OldApp
