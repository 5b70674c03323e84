#include "tests/support/testenv.h"
#include "ui/brandfonts.h"
#include "ui/bundleresources.h"
#include "ui/symbols.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QRawFont>
#include <QResource>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestBrandFonts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void extensions()
    {
        // Three real faces under names that test the extension rule; only "ttf" in any case counts.
        QTemporaryDir folder;
        const QString fonts = TestPaths::source() + u"/resources/Fonts/"_s;
        QVERIFY(QFile::copy(fonts + u"DotGothic16-Regular.ttf"_s, folder.filePath(u"Display.TTF"_s)));
        QVERIFY(QFile::copy(fonts + u"InterTight-Regular.ttf"_s, folder.filePath(u"body.ttf"_s)));
        QVERIFY(QFile::copy(fonts + u"InterTight-Bold.ttf"_s, folder.filePath(u"bold.otf"_s)));
        QVERIFY(QFile::copy(fonts + u"InterTight-OFL.txt"_s, folder.filePath(u"notes.ttf.txt"_s)));
        QVERIFY(QDir(folder.path()).mkdir(u"nested.ttf"_s));

        QVERIFY(!QFontDatabase::families().contains(u"Inter Tight"_s));
        const QStringList handed = registerFontsIn(folder.path());
        QCOMPARE(handed, (QStringList { folder.filePath(u"Display.TTF"_s), folder.filePath(u"body.ttf"_s) }));
        QVERIFY(QFontDatabase::applicationFontFamilies(0).contains(u"DotGothic16"_s));
        QVERIFY(QFontDatabase::families().contains(u"Inter Tight"_s));
        QVERIFY(!QFontDatabase::styles(u"Inter Tight"_s).contains(u"Bold"_s));
    }

    void missingFolderIsSilent()
    {
        QTemporaryDir folder;
        QVERIFY(registerFontsIn(folder.filePath(u"absent"_s)).isEmpty());
        BundleResources::setDir(folder.filePath(u"absent"_s));
        registerBrandFonts(); // returns quietly, registers nothing
        BundleResources::setDir({});
    }

    void bundleHasTheFaces()
    {
        // The build copies the three faces and their licences into the bundle.
        const QString fonts = BundleResources::dir() + u"/Fonts"_s;
        for (const QString &name : { u"DotGothic16-Regular.ttf"_s, u"InterTight-Regular.ttf"_s,
                 u"InterTight-Bold.ttf"_s, u"DotGothic16-OFL.txt"_s, u"InterTight-OFL.txt"_s })
            QVERIFY2(QFile::exists(fonts + u'/' + name), qPrintable(name));
    }

    // The symbol font is cut down to the table's glyphs: each name must still find its own.
    void everySymbolHasItsGlyph()
    {
        const QResource resource(u":/tavuri/lucide.ttf"_s);
        QVERIFY(resource.isValid());
        const QRawFont font(
            QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size()), 16);
        QVERIFY(font.isValid());
        const QString family = Symbols::family();
        QVERIFY(QFontDatabase::families().contains(family));
        const QStringList names = Symbols::names();
        QVERIFY(names.contains(u"chevron.down"_s));
        for (const QString &name : names) {
            const QString glyph = Symbols::glyph(name);
            QCOMPARE(glyph.size(), 1);
            QVERIFY2(font.supportsCharacter(glyph.front()), qPrintable(name));
        }
        QVERIFY(Symbols::glyph(u"no.such.symbol"_s).isEmpty());
    }
};

QTEST_MAIN(TestBrandFonts)
#include "test_brandfonts.moc"
