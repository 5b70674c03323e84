#include "package.h"

#include "agentstate.h"
#include "engine/shell.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kPackageStatus = -160;
constexpr qint64 kMaxManifest = 1 << 20;

[[noreturn]] void refuse(const QString &reason)
{
    throw AgentFailure { kPackageStatus, reason };
}

// A value the list can show on one row: no line breaks or other control characters, and for a
// version no spaces either, since the list's readers take its last word as the version.
QString text(const QJsonObject &object, const QString &key, bool oneWord = false)
{
    QString value = object.value(key).toString().trimmed();
    if (value.isEmpty())
        refuse(u"The package's manifest.json has no \"%1\"."_s.arg(key));
    const bool unusable = std::any_of(value.cbegin(), value.cend(),
        [oneWord](QChar c) { return c.category() == QChar::Other_Control || (oneWord && c.isSpace()); });
    if (unusable)
        refuse(u"The package's manifest.json has an unusable \"%1\"."_s.arg(key));
    return value;
}

QStringList hostCodes(const QJsonValue &host)
{
    QJsonArray entries = host.isArray() ? host.toArray() : QJsonArray { host };
    QStringList codes;
    for (const QJsonValue entry : std::as_const(entries)) {
        const QString code = entry.toObject().value(u"app"_s).toString();
        if (code.isEmpty())
            refuse(u"The package's manifest.json names no host application."_s);
        const bool known = std::any_of(
            std::begin(kHostApps), std::end(kHostApps), [&code](const HostApp &app) { return app.code == code; });
        if (!known)
            refuse(u"The package is for \"%1\", which this installer does not support."_s.arg(code));
        if (!codes.contains(code))
            codes.append(code);
    }
    if (codes.isEmpty())
        refuse(u"The package's manifest.json names no host application."_s);
    return codes;
}

} // namespace

Package readPackage(const QString &path)
{
    if (!QFileInfo(path).isFile())
        refuse(u"The package %1 does not exist."_s.arg(path));
    const QString sevenZip = QStandardPaths::findExecutable(u"7zz"_s);
    if (sevenZip.isEmpty())
        refuse(u"7-Zip (7zz) is not installed."_s);
    QTemporaryDir scratch;
    if (!scratch.isValid())
        refuse(scratch.errorString());

    // Only the manifest at the package's root is taken out; nothing else of it touches the disk.
    const ShellResult unzip = shell(sevenZip,
        { u"x"_s, u"-tzip"_s, u"-y"_s, u"-r-"_s, u"-bso0"_s, u"-bsp0"_s, u"-o"_s + scratch.path(), u"--"_s, path,
            u"manifest.json"_s });
    if (unzip.code != 0)
        refuse(u"The package is not a zip archive."_s);
    QFile manifest(scratch.filePath(u"manifest.json"_s));
    if (!manifest.exists())
        refuse(u"The package has no manifest.json."_s);
    if (!manifest.open(QIODevice::ReadOnly) || manifest.size() > kMaxManifest)
        refuse(u"The package's manifest.json cannot be read."_s);
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(manifest.readAll(), &error);
    if (!document.isObject())
        refuse(u"The package's manifest.json is not a JSON object."_s);

    const QJsonObject object = document.object();
    return { text(object, u"id"_s, true), text(object, u"name"_s), text(object, u"version"_s, true),
        hostCodes(object.value(u"host"_s)) };
}
