#include "ui/bundleresources.h"
#include "ui/dotassemble.h"
#include "ui/dotfield.h"
#include "ui/frametimer.h"
#include "ui/ui.h"
#include "ui/wordmarkmeter.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimeZone>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// A shown window holding one QML scene on an `ink` background.
struct Scene
{
    QQuickView view;

    Scene(const QByteArray &qml, QSize size)
    {
        Ui::prepareEngine(*view.engine());
        QQmlComponent component(view.engine());
        component.setData("import QtQuick\nimport Tavuri.Components\nRectangle { color: Theme.ink\n" + qml + "\n}",
            QUrl(u"inline.qml"_s));
        if (component.isError())
            qWarning() << component.errors();
        auto *root = qobject_cast<QQuickItem *>(component.create());
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.setColor(QColor(10, 10, 10));
        view.setContent(QUrl(u"inline.qml"_s), &component, root);
        view.resize(size);
        view.show();
    }

    template<typename T> T *find(const QString &name) { return view.rootObject()->findChild<T *>(name); }

    QImage grab() { return view.grabWindow().convertToFormat(QImage::Format_ARGB32); }
};

// Pixels in a rectangle of a window grab that differ from the `ink` background.
int litPixels(const QImage &image, const QRect &area)
{
    int lit = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 14 || c.green() > 14 || c.blue() > 14)
                ++lit;
        }
    }
    return lit;
}

const QDateTime kMoment = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);

} // namespace

class TestDrawings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dotFieldRendersItsDots()
    {
        Scene scene("DotField { objectName: 'field'; anchors.fill: parent; speed: 0.8; frameTime: new Date("
                + QByteArray::number(kMoment.toMSecsSinceEpoch()) + ") }",
            QSize(900, 620));
        QVERIFY(QTest::qWaitForWindowExposed(&scene.view));
        auto *field = scene.find<DotField>(u"field"_s);
        QVERIFY(field);
        QCOMPARE(field->acceptedMouseButtons(), Qt::NoButton);
        const QImage image = scene.grab();
        // The top-right dot is drawn in `bone`, the bottom-left corner stays empty.
        QVERIFY(litPixels(image, QRect(880, 0, 20, 24)) > 10);
        QCOMPARE(litPixels(image, QRect(0, 560, 120, 60)), 0);
        // The item's own geometry: 38 × 26 dots, the last column on the right edge.
        const QList<DotMath::Dot> dots = field->dotsAt(kMoment);
        QCOMPARE(dots.size(), 38 * 26);
        QCOMPARE(dots.at(37).x, 900.0);
    }

    void dotFieldRipple()
    {
        Scene scene("DotField { objectName: 'field'; anchors.fill: parent }", QSize(900, 620));
        QVERIFY(QTest::qWaitForWindowExposed(&scene.view));
        auto *field = scene.find<DotField>(u"field"_s);
        QCOMPARE(field->size(), QSizeF(900, 620));
        const auto still = field->dotsAt(kMoment);
        field->setRippleAt(kMoment.addMSecs(-3200));
        const auto spent = field->dotsAt(kMoment);
        for (qsizetype i = 0; i < still.size(); ++i)
            QCOMPARE(spent.at(i).opacity, still.at(i).opacity);
        // One second in, the brightest dots lie on the ring 330 from (260, 560).
        field->setRippleAt(kMoment.addMSecs(-1000));
        const auto rippling = field->dotsAt(kMoment);
        qsizetype brightest = 0;
        for (qsizetype i = 0; i < rippling.size(); ++i) {
            if (rippling.at(i).opacity - still.at(i).opacity
                > rippling.at(brightest).opacity - still.at(brightest).opacity)
                brightest = i;
        }
        const double distance = std::hypot(rippling.at(brightest).x - 260, rippling.at(brightest).y - 560);
        QVERIFY2(std::abs(distance - 330) < 12, qPrintable(QString::number(distance)));
        // A ripple or a fast field redraws at the full rate, the resting wave at its slow one.
        QCOMPARE(field->frameIntervalAt(kMoment), DotField::kFrameInterval);
        QCOMPARE(field->frameIntervalAt(kMoment.addMSecs(2300)), DotField::kRestingFrameInterval);
        field->setSpeed(2.8);
        QCOMPARE(field->frameIntervalAt(kMoment.addMSecs(2300)), DotField::kFrameInterval);
    }

    // The redraw timer keeps its schedule: a stall gives one timeout, not a burst, and the next
    // is due one period after the last one was due, not one period after it was handled. The
    // stall ends half a period from a due time, so that the two readings lie half a period apart
    // and the process may be that late, either time, on a loaded machine.
    void frameTimerKeepsItsSchedule()
    {
        using namespace std::chrono;
        constexpr milliseconds period(500);
        FrameTimer timer;
        QList<steady_clock::time_point> fired;
        connect(&timer, &FrameTimer::timeout, this, [&] { fired.append(steady_clock::now()); });
        const steady_clock::time_point begin = steady_clock::now();
        timer.start(period);
        QThread::msleep(static_cast<unsigned long>(period.count() * 5 / 2)); // two periods go by unhandled
        QTRY_VERIFY(!fired.isEmpty());
        QCOMPARE(fired.size(), 1);
        QVERIFY(QTest::qWaitFor([&] { return fired.size() == 2; }, 10'000));
        const auto second = duration_cast<milliseconds>(fired.at(1) - begin);
        // Due at 3 periods, and never sooner; counted again from the late handling it would have
        // come at 3.5 or later.
        QVERIFY2(second >= period * 3 && second < period * 7 / 2, qPrintable(QString::number(second.count())));
        timer.stop();
        QTest::qWait(static_cast<int>(period.count() * 6 / 5));
        QCOMPARE(fired.size(), 2);
        QVERIFY(!timer.isActive());
    }

    void dotFieldStopsWhenHiddenOrMinimised()
    {
        Scene scene("DotField { objectName: 'field'; anchors.fill: parent }", QSize(400, 300));
        QVERIFY(QTest::qWaitForWindowExposed(&scene.view));
        auto *field = scene.find<DotField>(u"field"_s);
        QTRY_VERIFY(field->animating());
        field->setVisible(false);
        QVERIFY(!field->animating());
        field->setVisible(true);
        QVERIFY(field->animating());
        scene.view.showMinimized();
        QTRY_VERIFY(!field->animating());
        scene.view.showNormal();
        QTRY_VERIFY(field->animating());
        scene.view.hide();
        QTRY_VERIFY(!field->animating());
        // A fixed moment never animates.
        scene.view.show();
        QTRY_VERIFY(field->animating());
        field->setFrameTime(kMoment);
        QVERIFY(!field->animating());
    }

    void dotFieldRedrawsAtMost30PerSecond()
    {
        Scene scene("DotField { objectName: 'field'; anchors.fill: parent }", QSize(400, 300));
        QVERIFY(QTest::qWaitForWindowExposed(&scene.view));
        QSignalSpy frames(&scene.view, &QQuickWindow::frameSwapped);
        QTest::qWait(1000);
        QVERIFY2(frames.count() <= 31 && frames.count() >= 3, qPrintable(QString::number(frames.count())));
    }

    void assembleBeforeStartAndAfterDuration()
    {
        Scene scene("DotAssemble { objectName: 'mark'; x: 100; y: 100; width: 324 }", QSize(524, 369));
        QVERIFY(QTest::qWaitForWindowExposed(&scene.view));
        auto *mark = scene.find<DotAssemble>(u"mark"_s);
        QCOMPARE(mark->height(), 324 * 338.0 / 648);
        mark->setFrameTime(kMoment);
        QCOMPARE(litPixels(scene.grab(), QRect(0, 0, 524, 369)), 0); // nothing before start

        mark->setStart(kMoment.addMSecs(-1900));
        QVERIFY(mark->squaresAt(kMoment).isEmpty());
        QCOMPARE(mark->pictureOpacityAt(kMoment), 1.0);
        const QImage done = scene.grab();
        // Only the picture: lit inside the wordmark frame, nothing outside it.
        QVERIFY(litPixels(done, QRect(100, 100, 324, 169)) > 2000);
        QCOMPARE(litPixels(done, QRect(0, 0, 524, 99)), 0);
        QCOMPARE(litPixels(done, QRect(0, 270, 524, 99)), 0);

        // Mid-flight squares reach outside the frame.
        mark->setStart(kMoment.addMSecs(-400));
        QVERIFY(!mark->squaresAt(kMoment).isEmpty());
        QCOMPARE(mark->pictureOpacityAt(kMoment), 0.0);
        const QImage flying = scene.grab();
        QVERIFY(litPixels(flying, QRect(0, 0, 524, 99)) + litPixels(flying, QRect(0, 270, 524, 99)) > 0);
        // Each square is drawn where it is laid out, though the painted canvas holds only the
        // part of it inside the window.
        int seen = 0;
        for (const DotMath::Square &square : mark->squaresAt(kMoment)) {
            const QPoint centre = (square.rect.center() - QPointF(550, 400) + QPointF(100, 100)).toPoint();
            if (square.opacity < 0.5 || square.rect.width() < 3 || !QRect(2, 2, 520, 365).contains(centre))
                continue;
            QVERIFY2(litPixels(flying, QRect(centre, QSize(1, 1))) == 1, qPrintable(QString::number(seen)));
            ++seen;
        }
        QVERIFY(seen > 10);
        for (const QQuickItem *canvas : mark->childItems())
            QVERIFY(canvas->width() <= 524 && canvas->height() <= 369);
        QCOMPARE(DotAssemble::cols(), 60);
    }

    void meterBrightPart_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<double>("fraction");
        QTest::addRow("0") << QVariant(0.0) << 0.0;
        QTest::addRow("0.5") << QVariant(0.5) << 0.5;
        QTest::addRow("absent") << QVariant() << 1.0;
    }
    void meterBrightPart()
    {
        QFETCH(QVariant, value);
        QFETCH(double, fraction);
        Scene scene("WordmarkMeter { objectName: 'meter'; width: 216 }", QSize(216, 113));
        QVERIFY(QTest::qWaitForWindowExposed(&scene.view));
        auto *meter = scene.find<WordmarkMeter>(u"meter"_s);
        QVERIFY(meter->hasArtwork());
        meter->setValue(value);
        QTRY_COMPARE(meter->shownFraction(), fraction);
        // Bright (white) pixels only left of the fraction; the dim wordmark everywhere.
        const QImage image = scene.grab();
        const int cut = int(216 * fraction);
        int brightLeft = 0, brightRight = 0, dim = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const int level = image.pixelColor(x, y).red();
                if (level > 200) {
                    if (x < cut - 1)
                        ++brightLeft;
                    else if (x > cut + 1)
                        ++brightRight;
                } else if (level > 30) {
                    ++dim;
                }
            }
        }
        QCOMPARE(brightRight, 0);
        if (fraction > 0)
            QVERIFY(brightLeft > 200);
        if (fraction < 1)
            QVERIFY(dim > 200);
    }

    void meterWithoutArtworkShowsTheWord()
    {
        QTemporaryDir empty;
        BundleResources::setDir(empty.path());
        Scene scene("WordmarkMeter { objectName: 'meter'; width: 216 }", QSize(216, 113));
        QVERIFY(QTest::qWaitForWindowExposed(&scene.view));
        auto *meter = scene.find<WordmarkMeter>(u"meter"_s);
        QVERIFY(!meter->hasArtwork());
        QVERIFY(litPixels(scene.grab(), QRect(0, 0, 216, 113)) > 50);
        BundleResources::setDir({});
    }
};

QTEST_MAIN(TestDrawings)
#include "test_drawings.moc"
