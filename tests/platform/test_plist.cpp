#include "platform/bundle.h"
#include "platform/plist.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray plist(const QByteArray &body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n"
        + body + "\n</plist>\n";
}

// A dictionary holding `arrays` arrays, each inside the one before.
QByteArray nested(int arrays)
{
    return plist("<dict><key>a</key>" + QByteArray("<array>").repeated(arrays) + QByteArray("</array>").repeated(arrays)
        + "</dict>");
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestPlist : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyValueType()
    {
        const auto map = Plist::parse(plist(R"(<dict>
            <!-- a comment between entries -->
            <key>CFBundleIdentifier</key><string>com.tavuri.launcher</string>
            <key>Escaped</key><string>Tom &amp; Jerry &lt;3</string>
            <key>Empty</key><string/>
            <key>Count</key><integer> -42 </integer>
            <key>Ratio</key><real>2.5</real>
            <key>Yes</key><true/>
            <key>No</key><false/>
            <key>When</key><date>2025-01-05T10:20:30Z</date>
            <key>Bytes</key><data>
                aGVs
                bG8=
            </data>
            <key>List</key><array><string>a</string><integer>1</integer><array/></array>
            <key>Nested</key><dict><key>Inner</key><string>x</string></dict>
        </dict>)"));
        QVERIFY(map);
        QCOMPARE(map->value(u"CFBundleIdentifier"_s).typeId(), QMetaType::QString);
        QCOMPARE(map->value(u"CFBundleIdentifier"_s).toString(), u"com.tavuri.launcher"_s);
        QCOMPARE(map->value(u"Escaped"_s).toString(), u"Tom & Jerry <3"_s);
        QCOMPARE(map->value(u"Empty"_s).typeId(), QMetaType::QString);
        QCOMPARE(map->value(u"Count"_s), QVariant(qint64(-42)));
        QCOMPARE(map->value(u"Ratio"_s), QVariant(2.5));
        QCOMPARE(map->value(u"Yes"_s), QVariant(true));
        QCOMPARE(map->value(u"No"_s), QVariant(false));
        QCOMPARE(map->value(u"When"_s).toDateTime(), QDateTime(QDate(2025, 1, 5), QTime(10, 20, 30), Qt::UTC));
        QCOMPARE(map->value(u"Bytes"_s), QVariant(QByteArray("hello")));
        const QVariantList list = map->value(u"List"_s).toList();
        QCOMPARE(list.size(), 3);
        QCOMPARE(list.at(0), QVariant(u"a"_s));
        QCOMPARE(list.at(1), QVariant(qint64(1)));
        QCOMPARE(list.at(2), QVariant(QVariantList()));
        QCOMPARE(map->value(u"Nested"_s).toMap().value(u"Inner"_s), QVariant(u"x"_s));
        QCOMPARE(map->size(), 11);
    }

    void unusable_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addRow("empty") << QByteArray();
        QTest::addRow("not xml") << QByteArray("{\"CFBundleIdentifier\": \"x\"}");
        QTest::addRow("binary list") << QByteArray("bplist00\xd1\x01\x02", 11);
        QTest::addRow("other document") << QByteArray("<html><dict><key>a</key><string>b</string></dict></html>");
        QTest::addRow("top-level array") << plist("<array><string>a</string></array>");
        QTest::addRow("key without value") << plist("<dict><key>a</key></dict>");
        QTest::addRow("value without key") << plist("<dict><string>a</string></dict>");
        QTest::addRow("unknown element") << plist("<dict><key>a</key><colour>red</colour></dict>");
        QTest::addRow("element inside string") << plist("<dict><key>a</key><string>x<b/></string></dict>");
        QTest::addRow("integer that is no number") << plist("<dict><key>a</key><integer>ten</integer></dict>");
        QTest::addRow("data that is no base64") << plist("<dict><key>a</key><data>*%!</data></dict>");
        QTest::addRow("unclosed") << QByteArray("<plist><dict><key>a</key><string>b</string>");
        QTest::addRow("two top-level values") << plist("<dict/><dict/>");
        QTest::addRow("nested deeper than 512") << nested(512);
        QTest::addRow("nested a million deep") << nested(1'000'000);
    }

    void unusable()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(!Plist::parse(bytes));
    }

    void nestingUpTo512Reads()
    {
        const std::optional<QVariantMap> map = Plist::parse(nested(511));
        QVERIFY(map);
        QVariant value = map->value(u"a"_s);
        int depth = 1;
        for (; value.typeId() == QMetaType::QVariantList; ++depth)
            value = value.toList().value(0);
        QCOMPARE(depth, 512);
    }

    void readsFiles()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"Info.plist"_s);
        QVERIFY(!Plist::read(path)); // missing
        QVERIFY(writeFile(path, plist("<dict><key>CFBundleExecutable</key><string>tool</string></dict>")));
        QCOMPARE(Plist::read(path)->value(u"CFBundleExecutable"_s).toString(), u"tool"_s);
    }

    void containing_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("bundle");
        QTest::addRow("program") << u"/Applications/X.app/Contents/MacOS/x"_s << u"/Applications/X.app"_s;
        QTest::addRow("names with spaces") << u"/a/Adobe Premiere Pro 2025.app/Contents/MacOS/Adobe Premiere Pro 2025"_s
                                           << u"/a/Adobe Premiere Pro 2025.app"_s;
        QTest::addRow("deeper in MacOS") << u"/a/X.app/Contents/MacOS/helpers/h"_s << u"/a/X.app"_s;
        QTest::addRow("innermost of nested") << u"/a/Outer.app/Contents/MacOS/Inner.app/Contents/MacOS/i"_s
                                             << u"/a/Outer.app/Contents/MacOS/Inner.app"_s;
        QTest::addRow("untidy path") << u"/a//b/./X.app/Contents/MacOS/x"_s << u"/a/b/X.app"_s;
        QTest::addRow("plain program") << u"/usr/bin/sleep"_s << QString();
        QTest::addRow("resource, not program") << u"/a/X.app/Contents/Resources/x"_s << QString();
        QTest::addRow("nameless bundle") << u"/a/.app/Contents/MacOS/x"_s << QString();
        QTest::addRow("the folder itself") << u"/a/X.app/Contents/MacOS/"_s << QString();
        QTest::addRow("climbs out") << u"/a/X.app/Contents/MacOS/../../../y"_s << QString();
        QTest::addRow("empty") << QString() << QString();
    }

    void containing()
    {
        QFETCH(QString, file);
        QTEST(Bundle::containing(file), "bundle");
    }

    void bundleInformation()
    {
        QTemporaryDir dir;
        const QString bundle = dir.filePath(u"Tool.app"_s);
        QVERIFY(!Bundle::info(bundle));
        QVERIFY(!Bundle::info(QString()));
        QCOMPARE(Bundle::executable(bundle), QString());
        QVERIFY(writeFile(bundle + u"/Contents/Info.plist"_s,
            plist("<dict><key>CFBundleExecutable</key><string>My Tool</string>"
                  "<key>CFBundleShortVersionString</key><integer>3</integer></dict>")));
        QCOMPARE(Bundle::executable(bundle), bundle + u"/Contents/MacOS/My Tool"_s);
        QCOMPARE(Bundle::string(bundle, u"CFBundleExecutable"_s), u"My Tool"_s);
        // A value that is not text counts as missing.
        QVERIFY(!Bundle::string(bundle, u"CFBundleShortVersionString"_s));
        QVERIFY(!Bundle::string(bundle, u"CFBundleIdentifier"_s));

        // The program must be a file of the bundle's MacOS folder, never a path out of it.
        QVERIFY(writeFile(bundle + u"/Contents/Info.plist"_s,
            plist("<dict><key>CFBundleExecutable</key><string>../../../evil</string></dict>")));
        QCOMPARE(Bundle::executable(bundle), QString());
    }

    void mainBundle()
    {
        // Run as the copy below: report what the copy finds and stop.
        if (qEnvironmentVariableIsSet("TAVURI_REPORT_MAIN_BUNDLE")) {
            std::fprintf(stdout, "main bundle: [%s]\n", qUtf8Printable(Bundle::mainBundle()));
            return;
        }
        // This test's own program lies in the build's tests folder, not inside a bundle.
        QCOMPARE(Bundle::mainBundle(), QString());

        // A copy of it inside a bundle finds that bundle.
        QTemporaryDir dir;
        const QString bundle = dir.filePath(u"Tavuri Portal.app"_s);
        const QString copy = bundle + u"/Contents/MacOS/tavuri-portal"_s;
        QVERIFY(QDir().mkpath(QFileInfo(copy).path()));
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"TAVURI_REPORT_MAIN_BUNDLE"_s, u"1"_s);
        process.setProcessEnvironment(environment);
        process.start(copy, { u"mainBundle"_s });
        QVERIFY(process.waitForFinished(30000));
        const QString output = QString::fromUtf8(process.readAllStandardOutput());
        QVERIFY2(output.contains(u"main bundle: ["_s + bundle + u"]"_s), qPrintable(output));
    }
};

QTEST_GUILESS_MAIN(TestPlist)
#include "test_plist.moc"
