// DotField costs on the software scene-graph back-end.
//
//   tavuri-bench-dotfield frames   per-frame time of a 900 × 620 window (38 × 26 dots), offscreen
//   tavuri-bench-dotfield cpu      the whole window's CPU over 10 idle seconds with the field
//                                  animating at speed 0.8, then 10 seconds minimised; needs an X
//                                  display (run it under xvfb-run)
// Each also measures a naive painted item drawing the same dots as ellipses, for scale.
#include "benchsupport.h"

#include "ui/dotfield.h"
#include "ui/ui.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickPaintedItem>
#include <QQuickView>
#include <QSocketNotifier>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QTextStream out(stdout);

// The reference the field is measured against: the same dots drawn each frame as anti-aliased
// ellipses on a plain painted item.
class NaiveField : public QQuickPaintedItem
{
public:
    QDateTime moment;

    void paint(QPainter *painter) override
    {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        const QColor bone = QColor::fromRgbF(0.953f, 0.937f, 0.91f);
        for (const DotMath::Dot &dot :
            DotMath::fieldDots(width(), height(), DotMath::referenceSeconds(moment), 0.8, std::nullopt)) {
            if (!dot.drawn())
                continue;
            QColor colour = bone;
            colour.setAlphaF(float(dot.opacity));
            painter->setBrush(colour);
            painter->drawEllipse(QPointF(dot.x, dot.y), dot.radius, dot.radius);
        }
    }
};

// A shown 900 × 620 window holding only the naive field.
struct NaiveWindow
{
    QQuickWindow window;
    NaiveField field;

    NaiveWindow()
    {
        window.setColor(QColor(10, 10, 10));
        window.resize(900, 620);
        field.setParentItem(window.contentItem());
        field.setSize(QSizeF(900, 620));
        window.show();
    }
};

// Frames of the naive field, timed like the real one.
QList<double> timeNaive(int count)
{
    NaiveWindow naive;
    QQuickWindow &window = naive.window;
    NaiveField &field = naive.field;
    QList<double> times;
    QElapsedTimer clock;
    qint64 began = 0;
    bool done = false;
    QObject::connect(
        &window, &QQuickWindow::beforeSynchronizing, &window, [&] { began = clock.nsecsElapsed(); },
        Qt::DirectConnection);
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window,
        [&] {
            times.append(double(clock.nsecsElapsed() - began) / 1e6);
            done = true;
        },
        Qt::DirectConnection);
    clock.start();
    const QDateTime start = QDateTime::currentDateTimeUtc();
    for (int i = 0; i < count; ++i) {
        done = false;
        field.moment = start.addMSecs(qint64(i * 1000 / 30));
        field.update();
        while (!done)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return times.mid(10);
}

QQuickView *fieldWindow(double speed)
{
    auto *view = new QQuickView;
    Ui::prepareEngine(*view->engine());
    view->setColor(QColor(10, 10, 10));
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    QQmlComponent component(view->engine());
    component.setData("import QtQuick\nimport Tavuri.Components\nRectangle { color: Theme.ink\n"
                      "DotField { objectName: 'field'; anchors.fill: parent; fillColor: Theme.ink; speed: "
            + QByteArray::number(speed) + " } }",
        QUrl(u"bench.qml"_s));
    auto *root = qobject_cast<QQuickItem *>(component.create());
    if (!root)
        qFatal("%s", qPrintable(component.errorString()));
    view->setContent(component.url(), &component, root);
    view->resize(900, 620);
    return view;
}

struct Figures
{
    double mean = 0, median = 0, p95 = 0;
};

Figures summarise(QList<double> ms)
{
    std::sort(ms.begin(), ms.end());
    Figures f;
    for (double v : ms)
        f.mean += v;
    f.mean /= double(ms.size());
    f.median = ms.at(ms.size() / 2);
    f.p95 = ms.at(qsizetype(double(ms.size()) * 0.95));
    return f;
}

void printFigures(const QString &name, const Figures &f)
{
    out << u"  %1: mean %2, median %3, p95 %4\n"_s.arg(name, -20)
               .arg(f.mean, 0, 'f', 3)
               .arg(f.median, 0, 'f', 3)
               .arg(f.p95, 0, 'f', 3);
}

// Renders `count` frames, each 1/30 s after the previous one, and times each from the start of
// synchronisation to the end of the frame.
QList<double> timeFrames(
    QQuickView &view, DotField *field, const QDateTime &start, int count, const QDateTime &ripple = {})
{
    QList<double> times;
    QElapsedTimer clock;
    qint64 began = 0;
    bool done = false;
    auto c1 = QObject::connect(
        &view, &QQuickWindow::beforeSynchronizing, &view, [&] { began = clock.nsecsElapsed(); }, Qt::DirectConnection);
    auto c2 = QObject::connect(
        &view, &QQuickWindow::frameSwapped, &view,
        [&] {
            times.append(double(clock.nsecsElapsed() - began) / 1e6);
            done = true;
        },
        Qt::DirectConnection);
    clock.start();
    field->setRippleAt(ripple);
    for (int i = 0; i < count; ++i) {
        done = false;
        field->setFrameTime(start.addMSecs(qint64(i * 1000 / 30)));
        field->update();
        while (!done)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QObject::disconnect(c1);
    QObject::disconnect(c2);
    return times.mid(10); // the first frames build the nodes
}

int frames()
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    std::unique_ptr<QQuickView> view(fieldWindow(0.8));
    view->show();
    auto *field = view->rootObject()->findChild<DotField *>(u"field"_s);
    const QDateTime start = QDateTime::currentDateTimeUtc();
    // Let the window settle.
    field->setFrameTime(start);
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

    (void)timeFrames(*view, field, start, 120); // warm caches and allocations first
    out << "DotField 900 x 620 (38 x 26 dots), software back-end, offscreen; milliseconds per frame\n";
    struct Case
    {
        QString name;
        double speed;
        bool ripple;
    };
    for (const Case &c : { Case { u"rest, speed 0.8"_s, 0.8, false }, Case { u"work, speed 2.8"_s, 2.8, false },
             Case { u"ripple, speed 0.8"_s, 0.8, true } }) {
        field->setSpeed(c.speed);
        const QList<double> times = timeFrames(*view, field, start, 300, c.ripple ? start : QDateTime());
        printFigures(c.name, summarise(c.ripple ? times.mid(0, 80) : times));
    }
    // Each item's own drawing alone, into an image of the window's size: what a frame costs
    // before the scene graph copies the picture to the window.
    const auto paintAlone = [&](const QString &name, auto &item, const auto &setMoment) {
        QImage image(900, 620, QImage::Format_ARGB32_Premultiplied);
        QList<double> times;
        QElapsedTimer clock;
        for (int i = 0; i < 300; ++i) {
            setMoment(start.addMSecs(qint64(i * 1000 / 30)));
            image.fill(QColor(10, 10, 10));
            QPainter painter(&image);
            clock.start();
            item.paint(&painter);
            times.append(double(clock.nsecsElapsed()) / 1e6);
        }
        printFigures(name, summarise(times.mid(10)));
    };
    field->setSpeed(0.8);
    field->setRippleAt({});
    paintAlone(u"paint() alone"_s, *field, [&](const QDateTime &moment) { field->setFrameTime(moment); });
    NaiveField naiveItem;
    naiveItem.setSize(QSizeF(900, 620));
    paintAlone(u"naive paint() alone"_s, naiveItem, [&](const QDateTime &moment) { naiveItem.moment = moment; });
    printFigures(u"naive ellipses"_s, summarise(timeNaive(300)));
    return 0;
}

// Minimises on "minimise" and quits on "quit" (or end of input) from stdin.
void followCommands(QWindow &window, QSocketNotifier &input)
{
    QObject::connect(&input, &QSocketNotifier::activated, &window, [&window] {
        char buffer[64];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        const QByteArray command = n > 0 ? QByteArray(buffer, int(n)).trimmed() : QByteArray("quit");
        if (command == "minimise")
            window.showMinimized();
        else
            QCoreApplication::quit();
    });
    out << "ready\n";
    out.flush();
}

// The child of `cpu`: a real window with the field animating by its own clock.
int window()
{
    std::unique_ptr<QQuickView> view(fieldWindow(0.8));
    view->show();
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    followCommands(*view, input);
    return QCoreApplication::exec();
}

// The same with the naive field redrawn 30 times a second.
int naiveWindow()
{
    NaiveWindow naive;
    QQuickWindow &window = naive.window;
    NaiveField &field = naive.field;
    QTimer frames;
    frames.setTimerType(Qt::PreciseTimer);
    QObject::connect(&frames, &QTimer::timeout, &field, [&] {
        if (window.visibility() == QWindow::Minimized)
            return;
        field.moment = QDateTime::currentDateTimeUtc();
        field.update();
    });
    frames.start(34);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    followCommands(window, input);
    return QCoreApplication::exec();
}

struct Usage
{
    double shown = -1;
    double minimised = -1;
};

// Starts `self mode` as a window on the X display and measures its CPU shown, then minimised.
Usage measureWindow(const QString &self, const QString &mode)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    env.insert(u"QT_QUICK_BACKEND"_s, u"software"_s);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(self, { mode });
    Usage usage;
    if (!child.waitForStarted() || !child.waitForReadyRead(10000)) {
        QTextStream(stderr) << "the window did not start\n";
        return usage;
    }
    (void)child.readAll();
    QThread::sleep(2); // start-up work is not idle time
    usage.shown = Bench::cpuPercent(child.processId(), 10);
    child.write("minimise\n");
    (void)child.waitForBytesWritten();
    QThread::sleep(1);
    usage.minimised = Bench::cpuPercent(child.processId(), 10);
    child.write("quit\n");
    (void)child.waitForBytesWritten();
    if (!child.waitForFinished(5000))
        child.kill();
    return usage;
}

int cpu(const QString &self)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        QTextStream(stderr) << "tavuri-bench-dotfield cpu needs an X display: run it under xvfb-run -a\n";
        return 2;
    }
    const Usage field = measureWindow(self, u"window"_s);
    const Usage naive = measureWindow(self, u"naive-window"_s);
    if (field.shown < 0 || naive.shown < 0)
        return 1;
    out << "Whole window 900 x 620 at speed 0.8, Xvfb, QT_QUICK_BACKEND=software; % of one core over 10 s\n";
    out << u"  DotField:        shown %1, minimised %2\n"_s.arg(field.shown, 0, 'f', 2).arg(field.minimised, 0, 'f', 2);
    out << u"  naive ellipses:  shown %1, minimised %2\n"_s.arg(naive.shown, 0, 'f', 2).arg(naive.minimised, 0, 'f', 2);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == u"frames"_s) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return frames();
    }
    if (mode == u"window"_s) {
        QGuiApplication app(argc, argv);
        return window();
    }
    if (mode == u"naive-window"_s) {
        QGuiApplication app(argc, argv);
        return naiveWindow();
    }
    if (mode == u"cpu"_s) {
        QCoreApplication app(argc, argv);
        return cpu(QCoreApplication::applicationFilePath());
    }
    QTextStream(stderr) << "usage: tavuri-bench-dotfield frames | cpu\n";
    return 2;
}
