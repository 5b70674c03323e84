#include "ui/dotmath.h"
#include "ui/wordmark.h"

#include <QImage>
#include <QTest>

#include <cmath>
#include <numbers>

using namespace Qt::Literals::StringLiterals;

class TestDotMath : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void hashValues()
    {
        QCOMPARE(DotMath::hash(0, 0), 0.0);
        // Arguments beyond 32 bits wrap: only the low 32 bits count.
        QCOMPARE(DotMath::hash(1 + (qint64(1) << 32), 5), DotMath::hash(1, 5));
        QCOMPARE(DotMath::hash(-1, 7), DotMath::hash(0xffffffffLL, 7));
        for (int a = -50; a < 50; ++a) {
            for (int b = -50; b < 50; ++b) {
                const double v = DotMath::hash(a, b);
                QVERIFY(v >= 0 && v < 1);
                const double steps = v * 10000;
                QVERIFY2(std::abs(steps - std::round(steps)) < 1e-6, qPrintable(u"%1"_s.arg(v)));
                QCOMPARE(DotMath::hash(a, b), v);
            }
        }
        QVERIFY(DotMath::hash(1, 2) != DotMath::hash(2, 1));
    }

    void hashReference_data()
    {
        QTest::addColumn<qint64>("a");
        QTest::addColumn<qint64>("b");
        QTest::addColumn<double>("expected");
        // Worked out separately in 32-bit unsigned arithmetic.
        QTest::addRow("1,0") << qint64(1) << qint64(0) << 0.5222;
        QTest::addRow("0,1") << qint64(0) << qint64(1) << 0.5408;
        QTest::addRow("977,31") << qint64(977) << qint64(31) << 0.8941;
    }
    void hashReference()
    {
        QFETCH(qint64, a);
        QFETCH(qint64, b);
        QFETCH(double, expected);
        QCOMPARE(DotMath::hash(a, b), expected);
    }

    void gridOfTheWindow()
    {
        const DotMath::Grid grid = DotMath::fieldGrid(900, 620);
        QCOMPARE(grid.columns, 38);
        QCOMPARE(grid.rows, 26);
        const QList<DotMath::Dot> dots = DotMath::fieldDots(900, 620, 1000, 0.8, std::nullopt);
        QCOMPARE(dots.size(), 38 * 26);
        QCOMPARE(dots.first().x, 12.0);
        QCOMPARE(dots.first().y, 12.0);
        QCOMPARE(dots.at(37).x, 900.0); // the last column is centred on the right edge
        QCOMPARE(dots.last().y, 612.0);
    }

    void dotFormula()
    {
        // At the top-right corner d = hypot(0, 12) = 12; with the wave at its crest (k = 1).
        const double W = 900, H = 620;
        const double t = (std::numbers::pi / 2 + 0.35 * 37) / 0.9; // speed 1: sin(...) = 1 at (0, 37)
        const QList<DotMath::Dot> dots = DotMath::fieldDots(W, H, t, 1, std::nullopt);
        const DotMath::Dot corner = dots.at(37);
        const double falloff = 1 - 12 / std::hypot(W, H);
        QVERIFY(std::abs(corner.radius - 5 * falloff * falloff) < 1e-9);
        QVERIFY(std::abs(corner.opacity - 0.13) < 1e-9);
        // The far bottom-left corner is too small to draw.
        QVERIFY(!dots.at(qsizetype { 25 } * 38).drawn());
    }

    void rippleRing()
    {
        // One second in, the ring's centre line lies 330 from its origin.
        double best = 0, bestDistance = -1;
        for (int step = 0; step <= 1000; ++step) {
            const double e = step;
            const double gain = DotMath::rippleGain(e, 1);
            if (gain > best) {
                best = gain;
                bestDistance = e;
            }
        }
        QCOMPARE(bestDistance, 330.0);
        QVERIFY(std::abs(best - (1 - 1 / 3.2)) < 1e-12);
        QCOMPARE(DotMath::rippleOrigin(620), QPointF(260, 560));
        // Gone after 3.2 seconds: the dots equal a field without ripple.
        QCOMPARE(DotMath::rippleGain(0, 3.2), 0.0);
        QCOMPARE(DotMath::rippleGain(330 * 3.3, 3.3), 0.0);
        const auto plain = DotMath::fieldDots(900, 620, 50, 0.8, std::nullopt);
        const auto after = DotMath::fieldDots(900, 620, 50, 0.8, 3.2);
        for (qsizetype i = 0; i < plain.size(); ++i) {
            QCOMPARE(after.at(i).radius, plain.at(i).radius);
            QCOMPARE(after.at(i).opacity, plain.at(i).opacity);
        }
        // During the ripple the ring brightens dots, capped at 0.85.
        const auto rippling = DotMath::fieldDots(900, 620, 50, 0.8, 0.0);
        double brightest = 0;
        for (const auto &dot : rippling)
            brightest = std::max(brightest, dot.opacity);
        QVERIFY(brightest > 0.5);
        QVERIFY(brightest <= 0.85);
    }

    void assembleTimeline()
    {
        const QList<DotMath::Cell> cells = { { 0, 0 }, { 30, 15 }, { 59, 30 } };
        QCOMPARE(DotMath::assembleProgress(std::nullopt, 1.9), 0.0);
        QCOMPARE(DotMath::assembleProgress(-1.0, 1.9), 0.0);
        QCOMPARE(DotMath::assembleProgress(0.95, 1.9), 0.5);
        QCOMPARE(DotMath::assembleProgress(5.0, 1.9), 1.0);
        // Nothing before any square has started; only the picture at the end.
        QVERIFY(DotMath::assembleSquares(cells, 648, 0).isEmpty());
        QCOMPARE(DotMath::pictureOpacity(0), 0.0);
        QVERIFY(DotMath::assembleSquares(cells, 648, 1).isEmpty());
        QCOMPARE(DotMath::pictureOpacity(1), 1.0);
        // Landed squares are full, sharp cells of the grid; the picture is fading in.
        const auto landed = DotMath::assembleSquares(cells, 648, 0.9);
        QCOMPARE(landed.size(), 3);
        const double pitch = 648.0 / 60;
        QCOMPARE(landed.at(1).rect.center(), QPointF(550 + pitch * 30.5, 400 + pitch * 15.5));
        QVERIFY(std::abs(landed.at(1).rect.width() - pitch) < 1e-9);
        QCOMPARE(landed.at(1).cornerRadius, 0.0);
        QVERIFY(std::abs(landed.at(1).opacity - (1 - (0.9 - 0.86) / 0.14)) < 1e-9);
    }

    void cellSampling()
    {
        // A 60 × 31 picture maps pixel to cell; alpha 100 is not enough, 101 is.
        QImage picture(60, 31, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        picture.setPixelColor(3, 0, QColor(255, 255, 255, 101));
        picture.setPixelColor(1, 0, QColor(255, 255, 255, 255));
        picture.setPixelColor(2, 5, QColor(255, 255, 255, 100));
        picture.setPixelColor(0, 30, QColor(255, 255, 255, 255));
        const auto cells = Wordmark::sampleCells(picture);
        QCOMPARE(cells, (QList<DotMath::Cell> { { 1, 0 }, { 3, 0 }, { 0, 30 } }));
        QVERIFY(Wordmark::sampleCells(QImage()).isEmpty());
    }

    void wordmarkCells()
    {
        // The real artwork fills a few hundred cells spread over the whole grid.
        const auto &cells = Wordmark::cells();
        QVERIFY2(cells.size() > 200 && cells.size() < qsizetype { 60 } * 31, qPrintable(QString::number(cells.size())));
        int maxC = 0, maxR = 0;
        for (const auto &cell : cells) {
            maxC = std::max(maxC, cell.c);
            maxR = std::max(maxR, cell.r);
        }
        QVERIFY(maxC >= 55);
        QVERIFY(maxR >= 27);
    }
};

QTEST_GUILESS_MAIN(TestDotMath)
#include "test_dotmath.moc"
