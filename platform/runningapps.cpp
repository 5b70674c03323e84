#include "platform/runningapps.h"

#include "platform/bundle.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr QStringView kDeleted = u" (deleted)";
}

namespace RunningApps {

QString executableOf(const QString &procDir)
{
    QString program = QFile::symLinkTarget(procDir + u"/exe"_s);
    // A program replaced on disk while it runs (an update, a rebuild) still runs from its bundle.
    if (program.endsWith(kDeleted))
        program.chop(kDeleted.size());
    return program;
}

QList<RunningApp> list()
{
    const uid_t me = ::getuid();
    QList<qint64> pids;
    const QStringList entries = QDir(u"/proc"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QString &entry : entries) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (numeric)
            pids.append(pid);
    }
    std::sort(pids.begin(), pids.end());

    QList<RunningApp> apps;
    QHash<QString, QString> identifiers; // one Info.plist read per bundle and call
    for (const qint64 pid : std::as_const(pids)) {
        const QString procDir = u"/proc/"_s + QString::number(pid);
        struct stat info;
        if (::stat(QFile::encodeName(procDir).constData(), &info) != 0 || info.st_uid != me)
            continue;
        const QString program = executableOf(procDir);
        const QString bundle = Bundle::containing(program);
        if (bundle.isEmpty())
            continue;
        auto known = identifiers.constFind(bundle);
        if (known == identifiers.constEnd())
            known = identifiers.insert(bundle, Bundle::string(bundle, u"CFBundleIdentifier"_s).value_or(QString()));
        apps.append({ pid, program, bundle, *known });
    }
    return apps;
}

} // namespace RunningApps
