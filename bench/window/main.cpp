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
#include "world.h"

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

using namespace BenchWindow;

namespace {

QTextStream out(stdout);
QTextStream err(stderr);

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

int runAll(int runs, int sizeMiB)
{
    World world;
    err << "tavuri-bench-window: making a " << sizeMiB << " MiB disk image and the demo world…\n";
    err.flush();
    if (!world.prepare() || !world.addLargePlugin(sizeMiB) || !world.serve())
        return 1;
    const QString portal = world.bin(u"tavuri-portal"_s);
    const QStringList portalArguments = world.windowOptions();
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
    QString frames, done;
    double idleShown = -1, idleMinimised = -1;
    {
        Served served(world);
        if (!served.ready())
            return 1;
        // The start-up sequence, the first catalog and its images, then the page and the ripple.
        QThread::sleep(6);
        if (!served.command("press Products", u"pressed"_s))
            return 1;
        QThread::sleep(4);
        idleShown = Bench::cpuPercent(served.pid(), 20);
        served.send("minimise");
        QThread::sleep(2);
        idleMinimised = Bench::cpuPercent(served.pid(), 20);
        served.send("show");
        QThread::sleep(2);
        if (!served.command("press Bench Plugin", u"pressed"_s))
            return 1;
        QThread::sleep(1);
        served.send("install bench");
        frames = served.answer(600000);
        done = served.answer(10000);
    }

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

} // namespace

int main(int argc, char **argv)
{
    return runBench(argc, argv, [](const QStringList &arguments) {
        int runs = 5;
        int sizeMiB = 256;
        for (qsizetype i = 0; i + 1 < arguments.size(); i += 2) {
            if (arguments.at(i) == u"--runs"_s)
                runs = std::max(1, arguments.at(i + 1).toInt());
            else if (arguments.at(i) == u"--size"_s)
                sizeMiB = std::max(1, arguments.at(i + 1).toInt());
        }
        return runAll(runs, sizeMiB);
    });
}
