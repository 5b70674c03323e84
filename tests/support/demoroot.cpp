/*
 * Builds the fixtures that tests install into and install from: system roots laid out by a script,
 * and zip packages made from contents held in memory. External programs do the heavy work, and a
 * failed start, a timeout or a non-zero exit code all come back as false. The path helpers only
 * put strings together and don't check that anything exists.
 */
#include "demoroot.h"

#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace {
const QString kPremiere = u"Adobe Premiere Pro 2025"_s;

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
} // namespace

namespace DemoRoot {

bool create(const QString &root, QString *error)
{
    QProcess script;
    script.setProcessChannelMode(QProcess::MergedChannels);
    script.start(u"bash"_s, { TestPaths::source() + u"/scripts/demo-root"_s, root, TestPaths::build() });
    const bool finished = script.waitForFinished(60000);
    const QString output = QString::fromUtf8(script.readAll());
    if (finished && script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0)
        return true;
    // When the script printed nothing, for instance because bash could not be started, the
    // process's own error text is used.
    if (error)
        *error = output.isEmpty() ? script.errorString() : output;
    return false;
}

QString premiereBundle(const QString &root)
{
    return root + u"/Applications/"_s + kPremiere + u'/' + kPremiere + u".app"_s;
}

QString builtPremiereBundle()
{
    return TestPaths::build() + u"/standins/"_s + kPremiere + u".app"_s;
}

QString agentState(const QString &root)
{
    return root + u"/var/lib/upia-agent"_s;
}

bool setAgentSwitch(const QString &root, const QString &name, bool on)
{
    const QString path = agentState(root) + u'/' + name;
    // Switching off something that was never on counts as success.
    if (!on)
        return !QFile::exists(path) || QFile::remove(path);
    return QDir().mkpath(agentState(root)) && writeFile(path, {});
}

QJsonObject manifest(const QString &name, const QString &version, const QString &hostApp)
{
    // Only spaces are removed: "My Panel" becomes com.tavuri.test.MyPanel.
    QString id = name;
    id.remove(u' ');
    QJsonObject host;
    host.insert(u"app"_s, hostApp);
    host.insert(u"minVersion"_s, u"25.0"_s);
    QJsonObject manifest;
    manifest.insert(u"id"_s, QString(u"com.tavuri.test."_s + id));
    manifest.insert(u"name"_s, name);
    manifest.insert(u"version"_s, version);
    manifest.insert(u"host"_s, host);
    manifest.insert(u"manifestVersion"_s, 5);
    return manifest;
}

bool makeCcx(const QString &path, const QJsonObject &manifest)
{
    return makeZip(path,
        { { u"manifest.json"_s, QJsonDocument(manifest).toJson() }, { u"index.js"_s, "console.log('hello');\n" } });
}

// Writes the files into a temporary folder and runs 7-Zip there, so the archive holds the relative
// paths given as keys.
bool makeZip(const QString &path, const QMap<QString, QByteArray> &files)
{
    QTemporaryDir content;
    if (!content.isValid())
        return false;
    for (auto file = files.cbegin(); file != files.cend(); ++file) {
        const QString target = content.filePath(file.key());
        if (!QDir().mkpath(QFileInfo(target).path()) || !writeFile(target, file.value()))
            return false;
    }
    // Made absolute because 7-Zip runs in another folder, where a relative path would end up in
    // the temporary content.
    const QString archive = QDir(path).absolutePath();
    // The "a" command adds to an existing archive, so an old one would keep its entries.
    QFile::remove(archive);
    QProcess zip;
    zip.setWorkingDirectory(content.path());
    zip.setProcessChannelMode(QProcess::MergedChannels);
    // The "--" ends the switches, so a file name starting with a dash is still taken as a name.
    zip.start(QStandardPaths::findExecutable(u"7zz"_s),
        QStringList { u"a"_s, u"-tzip"_s, u"-bso0"_s, u"-bsp0"_s, archive, u"--"_s } + files.keys());
    return zip.waitForFinished(30000) && zip.exitStatus() == QProcess::NormalExit && zip.exitCode() == 0;
}

} // namespace DemoRoot
