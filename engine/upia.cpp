#include "engine/upia.h"

#include "catalog/versions.h"
#include "platform/settings.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Trims spaces and tabs only: other white space belongs to the line.
QStringView trimmed(QStringView line)
{
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && isBlank(line.at(begin)))
        ++begin;
    while (end > begin && isBlank(line.at(end - 1)))
        --end;
    return line.sliced(begin, end - begin);
}

} // namespace

namespace Upia {

QString path()
{
    return systemPath(fixedPath);
}

bool exists()
{
    const QString file = path();
    return QFileInfo(file).isFile() && ::access(QFile::encodeName(file).constData(), X_OK) == 0;
}

ShellResult run(const QStringList &arguments)
{
    return shell(path(), arguments);
}

QMap<QString, QString> installedPremierePlugins()
{
    return parse(run({ u"--list"_s, u"all"_s }).output);
}

QMap<QString, QString> parse(const QString &output)
{
    QMap<QString, QString> plugins;
    bool counting = false; // inside a Premiere Pro section
    for (const QStringView line : QStringView(output).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.contains(u"extension") && line.contains(u"installed for ")) {
            counting = line.contains(u"Premiere Pro");
            continue;
        }
        if (!counting)
            continue;
        const QStringView row = trimmed(line);
        if (row.isEmpty() || row.startsWith(u"Status") || row.startsWith(u'='))
            continue;
        const QList<QStringView> words = row.split(u' ', Qt::SkipEmptyParts);
        if (words.size() < 3)
            continue;
        // Status, then the name (any number of words), then the version.
        QStringList name;
        for (qsizetype i = 1; i + 1 < words.size(); ++i)
            name.append(words.at(i).toString());
        const QString key = name.join(u' ');
        const QString version = words.last().toString();
        const auto found = plugins.constFind(key);
        if (found == plugins.constEnd() || isNewer(version, *found))
            plugins.insert(key, version);
    }
    return plugins;
}

QString lastLines(const QString &output, qsizetype count)
{
    const QStringList lines = output.split(u'\n', Qt::SkipEmptyParts);
    return lines.sliced(std::max<qsizetype>(0, lines.size() - count)).join(u' ');
}

} // namespace Upia
