#include "ui/dotmath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace DotMath {

namespace {
// 2001-01-01T00:00:00Z in milliseconds since the Unix epoch.
constexpr qint64 kReferenceMsecs = 978307200000;
} // namespace

double referenceSeconds(const QDateTime &moment)
{
    return double(moment.toMSecsSinceEpoch() - kReferenceMsecs) / 1000.0;
}

double hash(qint64 a, qint64 b)
{
    const auto ua = quint32(quint64(a));
    const auto ub = quint32(quint64(b));
    quint32 h = (ua * 73856093u) ^ (ub * 19349663u);
    h ^= h >> 13;
    h *= 1274126177u;
    h ^= h >> 16;
    return double(h % 10000u) / 10000.0;
}

Grid fieldGrid(double width, double height)
{
    return { int(width / kPitch) + 1, int(height / kPitch) + 1 };
}

QPointF rippleOrigin(double height)
{
    return { 260, height - 60 };
}

double rippleGain(double distance, double seconds)
{
    if (!(seconds < kRippleSeconds))
        return 0;
    const double ring = (distance - kRippleSpeed * seconds) / 60;
    const double g = std::exp(-ring * ring);
    const double fade = std::max(1 - seconds / kRippleSeconds, 0.0);
    return fade * g;
}

QList<Dot> fieldDots(double width, double height, double t, double speed, std::optional<double> rippleSeconds)
{
    const Grid grid = fieldGrid(width, height);
    const double diagonal = std::hypot(width, height);
    const double s = rippleSeconds.value_or(99);
    const bool rippling = s < kRippleSeconds;
    const QPointF origin = rippleOrigin(height);
    QList<Dot> dots;
    dots.reserve(qsizetype(grid.columns) * grid.rows);
    // The phase grows without bound (seconds since 2001); reducing it once per frame keeps every
    // sine cheap and exact to well below a pixel.
    const double phase = std::fmod(0.9 * t * speed, 2 * std::numbers::pi);
    for (int i = 0; i < grid.rows; ++i) {
        for (int j = 0; j < grid.columns; ++j) {
            Dot dot;
            dot.x = kPitch * j + 12;
            dot.y = kPitch * i + 12;
            const double d = std::hypot(width - dot.x, dot.y);
            const double wave = std::sin(phase - 0.35 * (i + j));
            const double k = wave * 0.5 + 0.5;
            const double falloff = 1 - d / diagonal;
            double radius = 5 * falloff * falloff * (0.65 + 0.35 * k);
            double alpha = 0.07 + 0.06 * k;
            if (rippling) {
                const double gain = rippleGain(std::hypot(dot.x - origin.x(), dot.y - origin.y()), s);
                radius += 4.5 * gain;
                alpha += 0.5 * gain;
            }
            dot.radius = radius;
            dot.opacity = std::min(alpha, 0.85);
            dots.append(dot);
        }
    }
    return dots;
}

double assembleProgress(const std::optional<double> &secondsSinceStart, double duration)
{
    if (!secondsSinceStart)
        return 0;
    const double f = *secondsSinceStart / duration;
    if (std::isnan(f))
        return 0;
    return std::clamp(f, 0.0, 1.0);
}

double pictureOpacity(double progress)
{
    return std::clamp((progress - 0.86) / 0.14, 0.0, 1.0);
}

QList<Square> assembleSquares(const QList<Cell> &cells, double width, double progress)
{
    QList<Square> squares;
    const double a = pictureOpacity(progress);
    if (1 - a <= 0)
        return squares;
    const double pitch = width / kCols;
    squares.reserve(cells.size());
    for (const Cell &cell : cells) {
        const double u = hash(cell.c, cell.r);
        double v = (progress - 0.3 * u) / 0.62;
        if (!(v > 0))
            continue;
        v = std::min(v, 1.0);
        const double q = 1 - std::pow(1 - v, 3);
        const double theta = 2 * std::numbers::pi * hash(cell.r + 977, cell.c + 31);
        const double reach = 140 + 420 * u;
        const double x = kCanvasMarginX + pitch * (cell.c + 0.5) + reach * std::cos(theta) * (1 - q);
        const double y = kCanvasMarginY + pitch * (cell.r + 0.5) + reach * std::sin(theta) * (1 - q);
        const double half = pitch / 2 * (0.4 + 0.6 * q);
        Square square;
        square.rect = QRectF(x - half, y - half, 2 * half, 2 * half);
        square.cornerRadius = (1 - q * q) * half;
        square.opacity = (1 - a) * std::min(2.5 * v, 1.0);
        squares.append(square);
    }
    return squares;
}

} // namespace DotMath
