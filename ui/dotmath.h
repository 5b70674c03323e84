#pragma once

#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QRectF>

#include <optional>

// The arithmetic of the animated drawings, kept apart from rendering so that it can be checked
// as numbers. Times are seconds since 1 January 2001, 00:00 UTC (the reference date the phases
// are computed from); lengths are points.
namespace DotMath {

// Seconds since the reference date for a moment.
[[nodiscard]] double referenceSeconds(const QDateTime &moment);

// A deterministic pseudo-random number in [0, 1), in steps of 0.0001, for two integers (taken
// modulo 2^32).
[[nodiscard]] double hash(qint64 a, qint64 b);

// --- dot field ---------------------------------------------------------------------------------

inline constexpr double kPitch = 24;
inline constexpr double kRippleSeconds = 3.2;
inline constexpr double kRippleSpeed = 330;

struct Dot
{
    double x = 0;
    double y = 0;
    double radius = 0;  // not drawn below 0.25
    double opacity = 0; // of `bone`, already capped at 0.85
    [[nodiscard]] bool drawn() const { return radius >= 0.25; }
};

struct Grid
{
    int columns = 0; // dots per row
    int rows = 0;    // dots per column
};

[[nodiscard]] Grid fieldGrid(double width, double height);
// Where the ripple ring starts: 260 from the left, 60 above the bottom.
[[nodiscard]] QPointF rippleOrigin(double height);
// The ripple's contribution factor (0 to 1) for a point `distance` from the origin, `seconds`
// after the ripple started; 0 once the ripple has run out. Its peak lies on the ring, 330 points
// per second out from the origin.
[[nodiscard]] double rippleGain(double distance, double seconds);
// Every dot of a width × height field at time t (reference seconds), row by row from the top.
// `rippleSeconds` is the time since the last ripple, absent when there was none.
[[nodiscard]] QList<Dot> fieldDots(
    double width, double height, double t, double speed, std::optional<double> rippleSeconds);

// --- assembling wordmark -------------------------------------------------------------------------

inline constexpr int kCols = 60;
inline constexpr int kRows = 31;
inline constexpr double kAspect = 338.0 / 648.0;
// The canvas reaches this far beyond the wordmark on each side, so squares can fly in from afar.
inline constexpr double kCanvasMarginX = 550;
inline constexpr double kCanvasMarginY = 400;

struct Cell
{
    int c = 0;
    int r = 0;
    friend bool operator==(const Cell &, const Cell &) = default;
};

struct Square
{
    QRectF rect; // in canvas coordinates
    double cornerRadius = 0;
    double opacity = 0; // of white
};

// Progress f in [0, 1]; 0 while `start` is absent.
[[nodiscard]] double assembleProgress(const std::optional<double> &secondsSinceStart, double duration);
// The wordmark picture's opacity for a progress.
[[nodiscard]] double pictureOpacity(double progress);
// The squares drawn for a progress at wordmark width `width`, in cell order.
[[nodiscard]] QList<Square> assembleSquares(const QList<Cell> &cells, double width, double progress);

} // namespace DotMath
