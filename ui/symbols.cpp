#include "ui/symbols.h"

#include <QFontDatabase>
#include <QResource>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Entry
{
    QStringView name;   // the symbol name the pages use
    QStringView lucide; // Lucide's icon name, for the reader
    char16_t codepoint; // its glyph in lucide.ttf
};

// Code points from lucide-static 1.94.0, font/codepoints.json. The font the program carries holds
// these glyphs only: after a change here, run scripts/subset-symbols.
constexpr Entry kTable[] = {
    { u"arrow.down.circle", u"circle-arrow-down", 0xe078 },
    { u"square.grid.2x2", u"grid-2x2", 0xe4ff },
    { u"clock", u"clock", 0xe087 },
    { u"person.crop.circle", u"circle-user", 0xe461 },
    { u"checkmark", u"check", 0xe06c },
    { u"minus", u"minus", 0xe11c },
    { u"chevron.down", u"chevron-down", 0xe06d },
    { u"laptopcomputer", u"laptop", 0xe1cd },
    { u"arrow.right", u"arrow-right", 0xe049 },
};

} // namespace

Symbols::Symbols(QObject *parent) : QObject(parent)
{
    (void)family();
}

QString Symbols::glyph(const QString &name)
{
    for (const Entry &entry : kTable) {
        if (entry.name == name)
            return QString(QChar(entry.codepoint));
    }
    return {};
}

QStringList Symbols::names()
{
    QStringList names;
    for (const Entry &entry : kTable)
        names.append(entry.name.toString());
    return names;
}

QString Symbols::family()
{
    static const QString loaded = [] {
        // Handed over in place: loading it by its resource path would copy the whole font
        // twice onto the heap, once for the database and once for the glyph engine.
        const QResource font(u":/tavuri/lucide.ttf"_s);
        const int id = font.compressionAlgorithm() == QResource::NoCompression
            ? QFontDatabase::addApplicationFontFromData(
                QByteArray::fromRawData(reinterpret_cast<const char *>(font.data()), font.size()))
            : QFontDatabase::addApplicationFont(font.fileName());
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? u"lucide"_s : families.first();
    }();
    return loaded;
}
