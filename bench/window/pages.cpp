// The Products page with catalogs of 5, 1,000 and 10,000 entries, each in a window of its own
// (the served window content, a real X window with the software back-end, normal motion):
//   shown   milliseconds from pressing "Products" to the first frame with the page and its first
//           card                                             target ≤ 500 ms at 10,000
//   scroll  the frame intervals while the list scrolls from its top to its bottom, evenly over
//           10 s (a long list shows other cards in every frame)
//                                                             target: every interval < 35 ms
//   idle    the share of a core 3 s after that, over 20 s     target < 2 %
//   peak    the window's peak resident memory (VmHWM) at the end, and its ratio to the window
//           with 5 entries                                    target ≤ 1.5
// The entries beyond the demo catalog's are installable plug-ins like Cutter (its package), with
// a tagline, a release date and notes, every tenth coming soon.
//
//   tavuri-bench-pages [COUNT ...]      (default: 5 1000 10000)
#include "benchsupport.h"
#include "world.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTextStream>
#include <QThread>

using namespace Qt::Literals::StringLiterals;
using namespace BenchWindow;

namespace {

QTextStream out(stdout);
QTextStream err(stderr);

struct Figures
{
    int entries = 0;
    double shownMs = -1;
    QString frames;
    double maxFrameMs = -1;
    double idle = -1;
    double peakMiB = -1;
    double loadedMiB = -1; // the peak before the Products page
};

// Brings the catalog to `count` plug-in entries: the demo's own, then ones like Cutter.
bool fill(World &world, int count)
{
    return world.editCatalog([count](QJsonArray &apps) {
        QJsonObject cutter;
        int plugins = 0;
        for (const auto &app : std::as_const(apps)) {
            const QJsonObject entry = app.toObject();
            if (entry.value(u"kind").toString() != u"launcher"_s)
                ++plugins;
            if (entry.value(u"id").toString() == u"cutter"_s)
                cutter = entry;
        }
        for (int i = plugins; i < count; ++i) {
            const QString n = QString::number(i);
            QJsonObject entry = cutter;
            entry[u"id"_s] = QString(u"bench-"_s + n);
            entry[u"name"_s] = QString(u"Bench "_s + n);
            entry[u"pluginName"_s] = QString(u"Tavuri Bench "_s + n);
            entry[u"tagline"_s] = QString(u"Plug-in number "_s + n + u" of a long catalog."_s);
            entry.remove(u"icon"_s);
            if (i % 10 == 0)
                entry[u"soon"_s] = true;
            apps.append(entry);
        }
    });
}

std::optional<Figures> measure(int count)
{
    Figures figures;
    figures.entries = count;
    World world;
    if (!world.prepare() || !fill(world, count) || !world.serve())
        return std::nullopt;
    Served served(world);
    if (!served.ready())
        return std::nullopt;
    // The start-up sequence and the first catalog.
    QThread::sleep(7);
    const double loaded = peakMiB(served.pid());
    served.send("open Products");
    const QString shown = served.answer(120000);
    if (!shown.startsWith(u"shown "_s)) {
        err << "tavuri-bench-pages: the Products page did not show: " << shown << "\n";
        return std::nullopt;
    }
    figures.shownMs = shown.mid(6).toDouble();
    QThread::sleep(3);
    served.send("scroll 10");
    figures.frames = served.answer(120000);
    const QRegularExpressionMatch max = QRegularExpression(u"max ([0-9.]+)"_s).match(figures.frames);
    figures.maxFrameMs = max.hasMatch() ? max.captured(1).toDouble() : -1;
    QThread::sleep(3);
    figures.idle = Bench::cpuPercent(served.pid(), 20);
    figures.peakMiB = peakMiB(served.pid());
    figures.loadedMiB = loaded;
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    return runBench(argc, argv, [](const QStringList &arguments) {
        QList<int> counts;
        for (const QString &argument : std::as_const(arguments))
            counts.append(std::max(1, argument.toInt()));
        if (counts.isEmpty())
            counts = { 5, 1000, 10000 };

        QList<Figures> all;
        for (const int count : std::as_const(counts)) {
            err << "tavuri-bench-pages: " << count << " entries…\n";
            err.flush();
            const std::optional<Figures> figures = measure(count);
            if (!figures)
                return 1;
            all.append(*figures);
        }

        const double basePeak = all.first().peakMiB;
        out << u"the Products page (Xvfb, software back-end); the peak is compared with %1 entries\n\n"_s.arg(
            all.first().entries);
        out << u"entries   shown      scroll: largest frame interval   idle after    peak memory\n"_s;
        out << u"          (≤ 500 ms)  (< 35 ms)                        (< 2 %)       (≤ 1.5×)\n"_s;
        for (const Figures &f : std::as_const(all)) {
            out << QString::number(f.entries).leftJustified(10)
                << QString(u"%1 ms"_s.arg(f.shownMs, 0, 'f', 0)).leftJustified(11)
                << QString(f.maxFrameMs < 0 ? u"— (fits its view)"_s : u"%1 ms"_s.arg(f.maxFrameMs, 0, 'f', 1))
                       .leftJustified(33)
                << QString(u"%1 %"_s.arg(f.idle, 0, 'f', 2)).leftJustified(14)
                << u"%1 MiB (%2×)"_s.arg(f.peakMiB, 0, 'f', 1).arg(f.peakMiB / basePeak, 0, 'f', 2) << "\n";
        }
        out << "\n";
        for (const Figures &f : std::as_const(all)) {
            out << u"  %1 entries: peak %2 MiB before the Products page; scroll: %3\n"_s.arg(f.entries)
                       .arg(f.loadedMiB, 0, 'f', 1)
                       .arg(f.frames);
        }
        return 0;
    });
}
