#include "world.h"

#include "benchsupport.h"
#include "engine/checksum.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace BenchWindow {

double peakMiB(qint64 pid)
{
    return double(Bench::statusKiB("VmHWM", pid)) / 1024.0;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

World::World() : m_dir(QDir::tempPath() + u"/bench-window.XXXXXX"_s) { }

World::~World()
{
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        m_server.waitForFinished(5000);
    }
}

bool World::fail(const QString &why)
{
    QTextStream(stderr) << QCoreApplication::applicationName() << ": " << why << "\n";
    return false;
}

bool World::prepare()
{
    if (!m_dir.isValid())
        return fail(u"no temporary folder"_s);
    const QString build = QCoreApplication::applicationDirPath() + u"/.."_s;
    m_bin = build + u"/bin"_s;
    home = m_dir.filePath(u"home"_s);
    root = m_dir.filePath(u"root"_s);
    for (const QString &folder : { u"home/Downloads"_s, u"run"_s, u"tmp"_s, u"stage/Installer"_s })
        QDir().mkpath(m_dir.filePath(folder));
    QFile::setPermissions(m_dir.filePath(u"run"_s), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (Bench::run(u"bash"_s, { QStringLiteral(TAVURI_SOURCE_DIR "/scripts/demo-root"), root, build }) != 0)
        return fail(u"scripts/demo-root failed"_s);
    m_site = m_dir.filePath(u"site"_s);
    if (Bench::run(u"cp"_s, { u"-r"_s, build + u"/demo-site"_s, m_site }) != 0)
        return fail(u"cannot copy the demo site"_s);
    return true;
}

// A .ccx inside a disk image (a stored zip, which the disk-image stand-in attaches), padded with
// incompressible data to the size.
bool World::makeImage(const QString &image, int sizeMiB)
{
    const QString stage = m_dir.filePath(u"stage"_s);
    QFile manifest(stage + u"/manifest.json"_s);
    QFile script(stage + u"/index.js"_s);
    if (!manifest.open(QIODevice::WriteOnly) || !script.open(QIODevice::WriteOnly))
        return fail(u"cannot write the package"_s);
    manifest.write(R"({"id": "com.tavuri.bench", "name": "Bench Plugin", "version": "1.0.0",
        "host": {"app": "premierepro", "minVersion": "25.0"}, "manifestVersion": 5})");
    script.write("console.log('bench');\n");
    manifest.close();
    script.close();
    QProcess zip;
    zip.setWorkingDirectory(stage);
    zip.start(u"7zz"_s,
        { u"a"_s, u"-tzip"_s, u"-bso0"_s, u"-bsp0"_s, u"Installer/bench.ccx"_s, u"manifest.json"_s, u"index.js"_s });
    if (!zip.waitForFinished(60000) || zip.exitCode() != 0)
        return fail(u"7zz cannot make the package"_s);
    if (!Bench::makeFile(stage + u"/Installer/payload.bin"_s, qint64(sizeMiB) << 20))
        return fail(u"cannot write the padding"_s);
    zip.start(u"7zz"_s, { u"a"_s, u"-tzip"_s, u"-mx0"_s, u"-bso0"_s, u"-bsp0"_s, image, u"Installer"_s });
    if (!zip.waitForFinished(300000) || zip.exitCode() != 0)
        return fail(u"7zz cannot make the disk image"_s);
    return true;
}

bool World::addLargePlugin(int sizeMiB)
{
    const QString image = m_site + u"/products/bench.dmg"_s;
    if (!makeImage(image, sizeMiB))
        return false;
    const QJsonObject entry { { u"id"_s, u"bench"_s }, { u"name"_s, u"Bench Plugin"_s },
        { u"tagline"_s, u"A plug-in in a large disk image."_s }, { u"version"_s, u"1.0.0"_s },
        { u"download"_s, u"../products/bench.dmg"_s }, { u"size"_s, QFileInfo(image).size() },
        { u"sha256"_s, sha256Hex(image) } };
    return editCatalog([&entry](QJsonArray &apps) { apps.append(entry); });
}

bool World::editCatalog(const std::function<void(QJsonArray &)> &edit)
{
    QFile file(m_site + u"/apps/catalog.json"_s);
    if (!file.open(QIODevice::ReadWrite))
        return fail(u"the demo site has no catalog"_s);
    QJsonObject catalog = QJsonDocument::fromJson(file.readAll()).object();
    QJsonArray apps = catalog.value(u"apps").toArray();
    edit(apps);
    catalog.insert(u"apps"_s, apps);
    file.resize(0);
    file.write(QJsonDocument(catalog).toJson());
    return true;
}

bool World::serve(const QStringList &options)
{
    m_server.setProgram(m_bin + u"/tavuri-devserver"_s);
    m_server.setArguments(QStringList { u"--catalog"_s, m_site } + options);
    m_server.setProcessEnvironment(environment());
    m_server.start();
    if (!m_server.waitForReadyRead(10000))
        return fail(u"the web service did not start"_s);
    base = QString::fromUtf8(m_server.readLine()).trimmed();
    return true;
}

QProcessEnvironment World::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"HOME"_s, home);
    env.insert(u"XDG_CACHE_HOME"_s, home + u"/.cache"_s);
    env.insert(u"XDG_CONFIG_HOME"_s, home + u"/.config"_s);
    env.insert(u"XDG_DATA_HOME"_s, home + u"/.local/share"_s);
    env.insert(u"XDG_RUNTIME_DIR"_s, m_dir.filePath(u"run"_s));
    env.insert(u"TMPDIR"_s, m_dir.filePath(u"tmp"_s));
    env.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    env.insert(u"QT_QUICK_BACKEND"_s, u"software"_s);
    return env;
}

void World::resetHome() const
{
    QDir(home).removeRecursively();
    QDir().mkpath(home + u"/Downloads"_s);
}

QStringList World::windowOptions() const
{
    return { u"--site-base"_s, base, u"--system-root"_s, root };
}

Served::Served(const World &world, const QStringList &options)
{
    m_process.setProcessEnvironment(world.environment());
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(world.bin(u"tavuri-tour"_s), QStringList { u"--serve"_s } + world.windowOptions() + options);
    m_ready = answer(30000) == u"ready"_s;
    if (!m_ready)
        QTextStream(stderr) << QCoreApplication::applicationName() << ": the served window never drew\n";
}

Served::~Served()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    send("quit");
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QString Served::answer(int ms)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        while (!m_process.canReadLine()) {
            if (clock.elapsed() > ms || !m_process.waitForReadyRead(int(ms - clock.elapsed())))
                return {};
        }
        QString line = QString::fromUtf8(m_process.readLine()).trimmed();
        // A page the window opened in the browser is news, not an answer.
        if (!line.startsWith(u"open "_s))
            return line;
    }
}

void Served::send(const QByteArray &line)
{
    m_process.write(line + '\n');
    m_process.waitForBytesWritten(5000);
}

bool Served::command(const QByteArray &line, const QString &expected, int ms)
{
    send(line);
    const QString reply = answer(ms);
    if (!reply.startsWith(expected)) {
        QTextStream(stderr) << QCoreApplication::applicationName() << ": \"" << line << "\" answered \"" << reply
                            << "\"\n";
        return false;
    }
    return true;
}

namespace {

// Runs this program again under what it lacks: a session bus, an X display.
int again(const QStringList &arguments)
{
    QStringList command;
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        command << u"dbus-run-session"_s << u"--"_s;
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        command << u"xvfb-run"_s << u"-a"_s << u"-s"_s << u"-screen 0 1600x1200x24"_s;
    command << QCoreApplication::applicationFilePath() << arguments;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(command.takeFirst(), command);
    process.waitForFinished(-1);
    return process.exitCode();
}

} // namespace

int runBench(int argc, char **argv, const std::function<int(const QStringList &)> &body)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY") || qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return again(arguments);
    return body(arguments);
}

} // namespace BenchWindow
