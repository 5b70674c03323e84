// Draws the product's wordmark: the word "tavuri" in the dot-matrix display face, stretched to
// fill a 648 × 338 frame, as "tavuri-wordmark-white.png" (white on transparency) and
// "tavuri-wordmark-dim.png" (the same shape in a dim grey), into the folder given.
//
//   tavuri-wordmark resources/
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kWidth = 648;
constexpr int kHeight = 338;

QImage draw(const QPainterPath &shape, const QColor &colour)
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shape, colour);
    return image;
}

// The picture with a palette when it has few enough colours, as these have (one colour at up to
// 256 levels of cover): the same pixels, a quarter of the data to unpack at every start.
QImage withPalette(const QImage &picture)
{
    QImage straight = picture.convertToFormat(QImage::Format_ARGB32);
    QList<QRgb> colours;
    for (int y = 0; y < straight.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(straight.constScanLine(y));
        for (int x = 0; x < straight.width(); ++x) {
            const QRgb colour = qAlpha(line[x]) == 0 ? 0 : line[x];
            if (!colours.contains(colour)) {
                if (colours.size() == 256)
                    return straight;
                colours.append(colour);
            }
        }
    }
    return straight.convertToFormat(QImage::Format_Indexed8, colours, Qt::ThresholdDither | Qt::AvoidDither);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        err << "usage: tavuri-wordmark OUTPUT_FOLDER\n";
        return 2;
    }
    const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(TAVURI_DISPLAY_FONT));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        err << "tavuri-wordmark: the display face could not be loaded\n";
        return 1;
    }
    // The face is drawn on a 16-unit pixel grid; at a multiple of 16 its outlines are whole
    // squares, which keeps the dot-matrix look once stretched.
    QFont font(families.first());
    font.setPixelSize(160);
    QPainterPath word;
    word.addText(0, 0, font, u"tavuri"_s);
    const QRectF ink = word.boundingRect();
    QTransform fill;
    fill.scale(kWidth / ink.width(), kHeight / ink.height());
    fill.translate(-ink.left(), -ink.top());
    const QPainterPath shape = fill.map(word);

    const QDir out(args.at(1));
    if (!out.exists() && !QDir().mkpath(out.path())) {
        err << "tavuri-wordmark: cannot create " << out.path() << "\n";
        return 1;
    }
    const bool ok = withPalette(draw(shape, Qt::white)).save(out.filePath(u"tavuri-wordmark-white.png"_s))
        && withPalette(draw(shape, QColor(255, 255, 255, 56))).save(out.filePath(u"tavuri-wordmark-dim.png"_s));
    if (!ok) {
        err << "tavuri-wordmark: cannot write into " << out.path() << "\n";
        return 1;
    }
    return 0;
}
