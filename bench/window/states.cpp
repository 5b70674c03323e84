// The window's cost in each lasting state, with nothing else going on: the share of one core
// the served window content (a real X window, software back-end) takes over 20 s, 3 s after it
// settles in the state, beside the target (at most 2 % shown, 0 % minimised). The states, in
// the order they are reached: the Updates, Products, Activity and Account pages, the sign-in
// code card, the error card when the code ran out, a failed install with its card open, an
// installed product with its card open (it looks for a running Premiere Pro), the removal
// question, and minimised.
//
//   tavuri-bench-states [--reduce-motion] [--seconds N]
#include "benchsupport.h"
#include "world.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QTextStream>
#include <QThread>

using namespace Qt::Literals::StringLiterals;
using namespace BenchWindow;

namespace {

QTextStream out(stdout);
QTextStream err(stderr);

struct Measured
{
    QString state;
    double percent;
    double target;
};

// A plug-in whose download never matches its checksum: its install fails.
bool addBroken(World &world)
{
    return world.editCatalog([](QJsonArray &apps) {
        for (const auto &app : std::as_const(apps)) {
            QJsonObject entry = app.toObject();
            if (entry.value(u"id").toString() != u"cutter"_s)
                continue;
            entry[u"id"_s] = u"broken"_s;
            entry[u"name"_s] = u"Broken Cutter"_s;
            entry[u"pluginName"_s] = u"Tavuri Broken Cutter"_s;
            entry[u"sha256"_s] = QString(64, u'0');
            // First, so that its card is in view.
            apps.insert(0, entry);
            return;
        }
    });
}

} // namespace

int main(int argc, char **argv)
{
    return runBench(argc, argv, [](const QStringList &arguments) {
        const bool reduceMotion = arguments.contains(u"--reduce-motion"_s);
        const qsizetype secondsAt = arguments.indexOf(u"--seconds"_s);
        const int seconds = secondsAt >= 0 ? std::max(1, arguments.value(secondsAt + 1).toInt()) : 20;

        World world;
        // The code lives long enough to be measured, then runs out while the bench waits.
        const int codeLifetime = seconds + 20;
        if (!world.prepare() || !addBroken(world)
            || !world.serve({ u"--code-lifetime"_s, QString::number(codeLifetime) }))
            return 1;
        QStringList options { u"--no-keyring"_s };
        if (reduceMotion)
            options.append(u"--reduce-motion"_s);
        Served served(world, options);
        if (!served.ready())
            return 1;

        QList<Measured> measured;
        const auto measure = [&](const QString &state, double target = 2.0) {
            QThread::sleep(3);
            err << "tavuri-bench-states: " << state << "…\n";
            err.flush();
            measured.append({ state, Bench::cpuPercent(served.pid(), seconds), target });
        };
        const auto step = [&](const QByteArray &line, const QString &expected, int ms = 60000) {
            if (served.command(line, expected, ms))
                return true;
            err << "tavuri-bench-states: could not reach the next state\n";
            return false;
        };

        // The start-up sequence and the first catalog.
        QThread::sleep(reduceMotion ? 3 : 7);
        measure(u"Updates page"_s);
        if (!step("open Products", u"shown"_s))
            return 1;
        measure(u"Products page"_s);
        if (!step("press Activity", u"pressed"_s))
            return 1;
        measure(u"Activity page"_s);
        if (!step("press Account", u"pressed"_s) || !step("wait Sign in", u"found"_s))
            return 1;
        measure(u"Account page, signed out"_s);
        if (!step("press Sign in", u"pressed"_s) || !step("wait Your browser is open", u"found"_s))
            return 1;
        measure(u"sign-in code card (its spinner)"_s);
        if (!step("wait That code ran out", u"found"_s, (codeLifetime + 30) * 1000))
            return 1;
        measure(u"an error: the code ran out"_s);
        if (!step("press Products", u"pressed"_s) || !step("wait Broken Cutter", u"found"_s)
            || !step("press Broken Cutter", u"pressed"_s))
            return 1;
        served.send("install broken");
        (void)served.answer(120000); // the frames
        if (served.answer(10000) == u"done ok"_s) {
            err << "tavuri-bench-states: the broken install succeeded\n";
            return 1;
        }
        measure(u"a failed install, its card open"_s);
        if (!step("press Cutter", u"pressed"_s))
            return 1;
        served.send("install cutter");
        (void)served.answer(120000);
        if (served.answer(10000) != u"done ok"_s) {
            err << "tavuri-bench-states: Cutter did not install\n";
            return 1;
        }
        measure(u"an installed product, its card open"_s);
        if (!step("press Remove Cutter…", u"pressed"_s) || !step("wait Remove Cutter from Premiere Pro?", u"found"_s))
            return 1;
        measure(u"the removal question"_s);
        served.send("minimise");
        measure(u"minimised"_s, 0.0);

        out << u"the window in each lasting state (Xvfb, software back-end, %1), %2 s each\n\n"_s
                   .arg(reduceMotion ? u"reduced motion"_s : u"normal motion"_s)
                   .arg(seconds);
        out << u"state                                share of a core   target\n"_s;
        for (const Measured &m : std::as_const(measured)) {
            const bool met = m.target == 0 ? m.percent < 0.05 : m.percent <= m.target;
            out << m.state.leftJustified(37) << QString(u"%1 %"_s.arg(m.percent, 0, 'f', 2)).leftJustified(18)
                << (m.target == 0 ? u"0 %"_s : u"≤ %1 %"_s.arg(m.target, 0, 'f', 0)) << (met ? u""_s : u"   (over)"_s)
                << "\n";
        }
        return 0;
    });
}
