#include "cli/cli.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace Cli {

namespace {

void write(std::FILE *stream, const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

void out(const QString &line)
{
    write(stdout, (line + u'\n').toUtf8());
}

void err(const QString &line)
{
    write(stderr, (line + u'\n').toUtf8());
}

void printJson(const QJsonValue &value)
{
    QJsonDocument document;
    if (value.isArray())
        document.setArray(value.toArray());
    else
        document.setObject(value.toObject());
    write(stdout, document.toJson(QJsonDocument::Indented));
}

bool stderrIsTerminal()
{
    return isatty(STDERR_FILENO) == 1;
}

bool takeFlag(QStringList &arguments, QStringView flag)
{
    return arguments.removeAll(flag.toString()) > 0;
}

bool noneLeft(const QStringList &arguments, QStringView command)
{
    if (arguments.isEmpty())
        return true;
    err(u"tavuri-portal-cli %1: unexpected argument \"%2\""_s.arg(command, arguments.first()));
    return false;
}

} // namespace Cli
