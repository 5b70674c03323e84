/*
 * Shrinks a picture to a coarse grid and lists the cells opaque enough to count, keeping the white
 * wordmark's list for the whole process.
 */
#include "ui/wordmark.h"

#include "ui/bundleresources.h"

namespace Wordmark {

QList<DotMath::Cell> sampleCells(const QImage &picture)
{
    QList<DotMath::Cell> cells;
    if (picture.isNull())
        return cells;
    // Smooth scaling averages every source pixel under a cell, as a high-quality resampling does.
    const QImage bitmap = picture.convertToFormat(QImage::Format_RGBA8888_Premultiplied)
                              .scaled(DotMath::kCols, DotMath::kRows, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    for (int r = 0; r < bitmap.height(); ++r) {
        const uchar *line = bitmap.constScanLine(r);
        for (int c = 0; c < bitmap.width(); ++c) {
            // Alpha is the fourth byte of a four-byte pixel: for column 2 that is byte 11. An
            // alpha of exactly 100 is left out.
            if (line[c * 4 + 3] > 100)
                cells.append({ c, r });
        }
    }
    return cells;
}

const QList<DotMath::Cell> &cells()
{
    // Runs on the first call and keeps even an empty result, so the picture must be loadable by
    // then.
    static const QList<DotMath::Cell> sampled = sampleCells(BundleResources::picture(white.toString()));
    return sampled;
}

} // namespace Wordmark
