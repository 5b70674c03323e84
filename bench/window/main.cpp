// The window's costs, each beside its reference, in one run:
//   start       tavuri-portal from exec to its first frame, and its peak resident memory, in
//               paired runs against a bare Qt Quick window of the same size holding one text
//   idle        CPU of the whole window settled on the Products page over 20 s, then minimised
//   smoothness  the window's frame intervals while it installs a plug-in from a 256 MiB disk image
// Every window is a real X window with the software scene-graph back-end. Without a display (or
// a session bus) the program starts itself again under xvfb-run (and dbus-run-session).
//
//   tavuri-bench-window [--runs N] [--size MIB]
#include "benchsupport.h"

#include "engine/checksum.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <optional>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QTextStream out(stdout);
QTextStream err(stderr);

// VmHWM of the process in MiB.
double peakMiB(qint64 pid)
{
    return double(Bench::statusKiB("VmHWM", pid)) / 1024.0;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

// The world every window of the run shares: a home, a demo system root, the demo site with one
// more plug-in whose disk image is `sizeMiB` large, and the web service serving it.
class World
{
public:
    bool prepare(int sizeMiB)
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
        const QString site = m_dir.filePath(u"site"_s);
        if (Bench::run(u"cp"_s, { u"-r"_s, build + u"/demo-site"_s, site }) != 0)
            return fail(u"cannot copy the demo site"_s);
        if (!makeImage(site + u"/products/bench.dmg"_s, sizeMiB))
            return false;
        if (!addToCatalog(site + u"/apps/catalog.json"_s, site + u"/products/bench.dmg"_s))
            return false;

        m_server.setProgram(m_bin + u"/tavuri-devserver"_s);
        m_server.setArguments({ u"--catalog"_s, site });
        m_server.setProcessEnvironment(environment());
        m_server.start();
        if (!m_server.waitForReadyRead(10000))
            return fail(u"the web service did not start"_s);
        base = QString::fromUtf8(m_server.readLine()).trimmed();
        return true;
    }

    ~World()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            m_server.waitForFinished(5000);
        }
    }

    // The environment of a window: its own home, X on the display, the software back-end.
    [[nodiscard]] QProcessEnvironment environment() const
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

    [[nodiscard]] QString bin(const QString &name) const { return m_bin + u'/' + name; }
    // Forgets what the last window cached and downloaded, so that every start is a first start.
    void resetHome() const
    {
        QDir(home).removeRecursively();
        QDir().mkpath(home + u"/Downloads"_s);
    }

    QString home, root, base;

private:
    bool fail(const QString &why)
    {
        err << "tavuri-bench-window: " << why << "\n";
        return false;
    }

    // A .ccx inside a disk image (a stored zip, which the disk-image stand-in attaches), padded
    // with incompressible data to the size.
    bool makeImage(const QString &image, int sizeMiB)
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
            { u"a"_s, u"-tzip"_s, u"-bso0"_s, u"-bsp0"_s, u"Installer/bench.ccx"_s, u"manifest.json"_s,
                u"index.js"_s });
        if (!zip.waitForFinished(60000) || zip.exitCode() != 0)
            return fail(u"7zz cannot make the package"_s);
        if (!Bench::makeFile(stage + u"/Installer/payload.bin"_s, qint64(sizeMiB) << 20))
            return fail(u"cannot write the padding"_s);
        zip.start(u"7zz"_s, { u"a"_s, u"-tzip"_s, u"-mx0"_s, u"-bso0"_s, u"-bsp0"_s, image, u"Installer"_s });
        if (!zip.waitForFinished(300000) || zip.exitCode() != 0)
            return fail(u"7zz cannot make the disk image"_s);
        return true;
    }

    bool addToCatalog(const QString &catalogPath, const QString &image)
    {
        QFile file(catalogPath);
        if (!file.open(QIODevice::ReadWrite))
            return fail(u"the demo site has no catalog"_s);
        QJsonObject catalog = QJsonDocument::fromJson(file.readAll()).object();
        QJsonArray apps = catalog.value(u"apps").toArray();
        apps.append(QJsonObject { { u"id"_s, u"bench"_s }, { u"name"_s, u"Bench Plugin"_s },
            { u"tagline"_s, u"A plug-in in a large disk image."_s }, { u"version"_s, u"1.0.0"_s },
            { u"download"_s, u"../products/bench.dmg"_s }, { u"size"_s, QFileInfo(image).size() },
            { u"sha256"_s, sha256Hex(image) } });
        catalog.insert(u"apps"_s, apps);
        file.resize(0);
        file.write(QJsonDocument(catalog).toJson());
        return true;
    }

    QTemporaryDir m_dir { QDir::tempPath() + u"/bench-window.XXXXXX"_s };
    QString m_bin;
    QProcess m_server;
};

struct Start
{
    double seconds = -1; // exec to the first frame
    double peakAtFrame = -1;
    // 8 s later: the splash has handed over to the pages, the first catalog and its images are in.
    double peakSettled = -1;
};

// Starts the window and waits for the scene graph's first "Frame rendered" line.
std::optional<Start> timeStart(const World &world, const QString &program, const QStringList &arguments)
{
    QProcess window;
    QProcessEnvironment env = world.environment();
    env.insert(u"QT_LOGGING_RULES"_s, u"qt.scenegraph.time.renderloop=true"_s);
    window.setProcessEnvironment(env);
    window.setStandardOutputFile(QProcess::nullDevice());
    window.setReadChannel(QProcess::StandardError);
    QElapsedTimer clock;
    clock.start();
    window.start(program, arguments);
    Start start;
    QByteArray seen;
    while (window.waitForReadyRead(20000)) {
        seen += window.readAllStandardError();
        if (seen.contains("Frame rendered")) {
            start.seconds = double(clock.nsecsElapsed()) / 1e9;
            break;
        }
    }
    if (start.seconds >= 0) {
        start.peakAtFrame = peakMiB(window.processId());
        QThread::sleep(8);
        start.peakSettled = peakMiB(window.processId());
    }
    window.terminate();
    window.waitForFinished(5000);
    if (start.seconds < 0) {
        err << "tavuri-bench-window: no first frame from " << program << "\n" << seen.right(2000) << "\n";
        return std::nullopt;
    }
    return start;
}

// One line of the served window's answers.
QString answer(QProcess &served, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!served.canReadLine()) {
        if (clock.elapsed() > ms || !served.waitForReadyRead(int(ms - clock.elapsed())))
            return {};
    }
    return QString::fromUtf8(served.readLine()).trimmed();
}

// Sends one line now: nothing else runs this program's event loop while it measures.
void send(QProcess &served, const QByteArray &line)
{
    served.write(line + '\n');
    served.waitForBytesWritten(5000);
}

bool command(QProcess &served, const QByteArray &line, const QString &expected)
{
    send(served, line);
    const QString reply = answer(served, 10000);
    if (!reply.startsWith(expected)) {
        err << "tavuri-bench-window: \"" << line << "\" answered \"" << reply << "\"\n";
        return false;
    }
    return true;
}

int runAll(int runs, int sizeMiB)
{
    World world;
    err << "tavuri-bench-window: making a " << sizeMiB << " MiB disk image and the demo world…\n";
    err.flush();
    if (!world.prepare(sizeMiB))
        return 1;
    const QString portal = world.bin(u"tavuri-portal"_s);
    const QStringList portalArguments { u"--site-base"_s, world.base, u"--system-root"_s, world.root };
    // The reference is a program of its own, so that it maps no library the portal's window
    // would not need.
    const QString bare = QCoreApplication::applicationDirPath() + u"/tavuri-bench-bare-window"_s;

    // 1. Start, in pairs so that both feel the machine's load alike.
    QList<double> portalTime, bareTime, portalPeak, barePeak, portalFramePeak, bareFramePeak;
    for (int i = 0; i < runs; ++i) {
        world.resetHome();
        const std::optional<Start> p = timeStart(world, portal, portalArguments);
        const std::optional<Start> b = timeStart(world, bare, {});
        if (!p || !b)
            return 1;
        portalTime << p->seconds;
        bareTime << b->seconds;
        portalFramePeak << p->peakAtFrame;
        bareFramePeak << b->peakAtFrame;
        portalPeak << p->peakSettled;
        barePeak << b->peakSettled;
    }

    // 2 and 3. The served window content: settled on Products, minimised, then an install.
    world.resetHome();
    QProcess served;
    const auto stopServed = qScopeGuard([&] {
        if (served.state() != QProcess::NotRunning) {
            served.kill();
            served.waitForFinished(5000);
        }
    });
    served.setProcessEnvironment(world.environment());
    served.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    served.start(
        world.bin(u"tavuri-tour"_s), { u"--serve"_s, u"--site-base"_s, world.base, u"--system-root"_s, world.root });
    if (answer(served, 20000) != u"ready"_s) {
        err << "tavuri-bench-window: the served window never drew\n";
        return 1;
    }
    // The start-up sequence, the first catalog and its images, then the page and the ripple.
    QThread::sleep(6);
    if (!command(served, "press Products", u"pressed"_s))
        return 1;
    QThread::sleep(4);
    const double idleShown = Bench::cpuPercent(served.processId(), 20);
    send(served, "minimise");
    QThread::sleep(2);
    const double idleMinimised = Bench::cpuPercent(served.processId(), 20);
    send(served, "show");
    QThread::sleep(2);
    if (!command(served, "press Bench Plugin", u"pressed"_s))
        return 1;
    QThread::sleep(1);
    send(served, "install bench");
    const QString frames = answer(served, 600000);
    const QString done = answer(served, 10000);
    send(served, "quit");
    served.waitForFinished(10000);

    const auto ms = [](double s) {
        return s * 1000;
    };
    out << u"window benchmarks (Xvfb, software back-end), %1 paired starts\n\n"_s.arg(runs);
    out << u"start to first frame (median)   tavuri-portal %1 ms   bare window %2 ms   ratio %3   (target ≤ 2)\n"_s
               .arg(ms(median(portalTime)), 0, 'f', 0)
               .arg(ms(median(bareTime)), 0, 'f', 0)
               .arg(median(portalTime) / median(bareTime), 0, 'f', 2);
    out << u"peak RSS at first frame         tavuri-portal %1 MiB  bare window %2 MiB  ratio %3\n"_s
               .arg(median(portalFramePeak), 0, 'f', 1)
               .arg(median(bareFramePeak), 0, 'f', 1)
               .arg(median(portalFramePeak) / median(bareFramePeak), 0, 'f', 2);
    out << u"peak RSS 8 s after              tavuri-portal %1 MiB  bare window %2 MiB  ratio %3   (target ≤ 1.5)\n"_s
               .arg(median(portalPeak), 0, 'f', 1)
               .arg(median(barePeak), 0, 'f', 1)
               .arg(median(portalPeak) / median(barePeak), 0, 'f', 2);
    out << u"  starts (ms): portal"_s;
    for (double t : portalTime)
        out << ' ' << qRound(ms(t));
    out << u"; bare"_s;
    for (double t : bareTime)
        out << ' ' << qRound(ms(t));
    out << "\n\n";
    out << u"idle CPU on Products, 20 s       shown %1 %   minimised %2 %   (targets ≤ 2 %, 0 %)\n\n"_s
               .arg(idleShown, 0, 'f', 2)
               .arg(idleMinimised, 0, 'f', 2);
    out << u"install of a %1 MiB disk image   %2   (%3)   (targets: max ≤ 50 ms, p99 ≤ 35 ms)\n"_s.arg(sizeMiB).arg(
        frames, done);
    return done == u"done ok"_s ? 0 : 1;
}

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

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY") || qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return again(arguments);
    int runs = 5;
    int sizeMiB = 256;
    for (qsizetype i = 0; i + 1 < arguments.size(); i += 2) {
        if (arguments.at(i) == u"--runs"_s)
            runs = std::max(1, arguments.at(i + 1).toInt());
        else if (arguments.at(i) == u"--size"_s)
            sizeMiB = std::max(1, arguments.at(i + 1).toInt());
    }
    return runAll(runs, sizeMiB);
}
