#include "engine/upia.h"

#include "catalog/versions.h"
#include "platform/settings.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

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

// The application a section heading names, when lines[at] is one: a line in the agent's layout
// "N extension installed for APP (ver X)", followed by the column heading and its underline.
// A plug-in whose name reads like a heading sits on a row, after a status, and so never
// matches.
std::optional<QStringView> sectionHeading(const QList<QStringView> &lines, qsizetype at)
{
    if (at + 2 >= lines.size())
        return std::nullopt;
    if (!trimmed(lines.at(at + 1)).startsWith(u"Status") || !trimmed(lines.at(at + 2)).startsWith(u'='))
        return std::nullopt;
    QStringView line = trimmed(lines.at(at));
    if (line.endsWith(u'\r'))
        line.chop(1);
    qsizetype digits = 0;
    while (digits < line.size() && line.at(digits) >= u'0' && line.at(digits) <= u'9')
        ++digits;
    if (digits == 0)
        return std::nullopt;
    QStringView rest = line.sliced(digits);
    bool known = false;
    for (const QStringView lead : { u" extension installed for ", u" extensions installed for " }) {
        if (rest.startsWith(lead)) {
            rest = rest.sliced(lead.size());
            known = true;
            break;
        }
    }
    constexpr QStringView versionLead = u" (ver ";
    const qsizetype version = rest.lastIndexOf(versionLead);
    if (!known || !rest.endsWith(u')') || version <= 0)
        return std::nullopt;
    const QStringView number = rest.sliced(version + versionLead.size()).chopped(1);
    if (number.isEmpty() || number.contains(u'(') || number.contains(u')'))
        return std::nullopt;
    return rest.first(version);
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

ShellResult run(const QStringList &arguments, std::chrono::milliseconds limit)
{
    return shell(path(), arguments, limit);
}

QMap<QString, QString> installedPremierePlugins()
{
    // A list cut short by the time limit could miss any row: it counts as no list.
    const ShellResult listing = run({ u"--list"_s, u"all"_s }, ToolLimits::current().brief);
    return listing.timedOut ? QMap<QString, QString>() : parse(listing.output);
}

QMap<QString, QString> parse(const QString &output)
{
    QMap<QString, QString> plugins;
    bool counting = false; // inside a Premiere Pro section
    const QList<QStringView> lines = QStringView(output).split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (const std::optional<QStringView> app = sectionHeading(lines, i)) {
            counting = app->contains(u"Premiere Pro");
            i += 2; // the column heading and its underline
            continue;
        }
        if (!counting)
            continue;
        const QStringView row = trimmed(lines.at(i));
        if (row.isEmpty() || row.startsWith(u"Status") || row.startsWith(u'='))
            continue;
        const QList<QStringView> words = row.split(u' ', Qt::SkipEmptyParts);
        if (words.size() < 3)
            continue;
        // Status, then the name (any number of words), then the version.
        QStringList name;
        for (qsizetype w = 1; w + 1 < words.size(); ++w)
            name.append(words.at(w).toString());
        const QString key = name.join(u' ');
        const QString version = words.last().toString();
        const auto found = plugins.constFind(key);
        if (found == plugins.constEnd() || isNewer(version, *found))
            plugins.insert(key, version);
    }
    return plugins;
}

QMap<QString, QString> parse(QByteArrayView output)
{
    // Each line is decoded by itself, a byte that is not UTF-8 becoming U+FFFD, so such a byte
    // spoils at most the row it stands in.
    QString text;
    for (const QByteArray &line : output.toByteArray().split('\n'))
        text += QString::fromUtf8(line) + u'\n';
    return parse(text);
}

QString lastLines(const QString &output, qsizetype count)
{
    const QStringList lines = output.split(u'\n', Qt::SkipEmptyParts);
    return lines.sliced(std::max<qsizetype>(0, lines.size() - count)).join(u' ');
}

} // namespace Upia
