#pragma once

#include "ui/dotmath.h"

#include <QImage>
#include <QList>

// The wordmark artwork of the bundle and the pixel grid the start-up assembly flies into.
namespace Wordmark {

inline constexpr QStringView white = u"tavuri-wordmark-white";
inline constexpr QStringView dim = u"tavuri-wordmark-dim";

// The cells of a picture drawn smoothly into a 60 × 31 bitmap, filling it, whose alpha exceeds
// 100 of 255: row by row from the top, left to right within a row. Empty for a null picture.
[[nodiscard]] QList<DotMath::Cell> sampleCells(const QImage &picture);
// sampleCells of the white wordmark, computed once per process.
[[nodiscard]] const QList<DotMath::Cell> &cells();

} // namespace Wordmark
