#include "catalog/formatting.h"
#include "catalog/versions.h"

#include <QLocale>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestVersions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(u"en_US"_s)); }

    void compare_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("result");

        QTest::addRow("numbers, not text") << u"1.10"_s << u"1.9"_s << 1;
        QTest::addRow("trailing zero") << u"1.2"_s << u"1.2.0"_s << 0;
        QTest::addRow("longer is higher") << u"1.2.0.1"_s << u"1.2"_s << 1;
        QTest::addRow("suffix ignored") << u"2.0-beta"_s << u"2.0"_s << 0;
        QTest::addRow("letters after digits") << u"1.3b"_s << u"1.3"_s << 0;
        QTest::addRow("empty and zero") << QString() << u"0"_s << 0;
        QTest::addRow("above empty") << u"0.9"_s << QString() << 1;
        QTest::addRow("lower") << u"1.0"_s << u"1.0.1"_s << -1;
        QTest::addRow("leading letter") << u"x5"_s << u"0"_s << 0;
        QTest::addRow("doubled dots") << u"1..2."_s << u"1.2"_s << 0;
        QTest::addRow("overflow counts as 0") << u"99999999999999999999.1"_s << u"0.1"_s << 0;
        QTest::addRow("largest 64-bit") << u"9223372036854775807"_s << u"9223372036854775806"_s << 1;
        QTest::addRow("other digits are 0") << u"\u0661.5"_s << u"0.5"_s << 0;  // Arabic-Indic one
        QTest::addRow("run of other numbers") << u"1\u00b2.0"_s << u"0"_s << 0; // 1 then superscript two
        QTest::addRow("leading zeros") << u"01.002"_s << u"1.2"_s << 0;
    }

    void compare()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, result);
        QCOMPARE(compareVersions(a, b), result);
        QCOMPARE(compareVersions(b, a), -result);
        QCOMPARE(isNewer(a, b), result == 1);
    }

    void newer()
    {
        QVERIFY(isNewer(u"1.0.1"_s, u"1.0"_s));
        QVERIFY(!isNewer(u"1.0"_s, u"1.0.0"_s));
    }

    void bytes_data()
    {
        QTest::addColumn<std::optional<qint64>>("count");
        QTest::addColumn<std::optional<QString>>("text");

        QTest::addRow("absent") << std::optional<qint64>() << std::optional<QString>();
        QTest::addRow("zero") << std::optional<qint64>(0) << std::optional<QString>();
        QTest::addRow("negative") << std::optional<qint64>(-5) << std::optional<QString>();
        QTest::addRow("one byte") << std::optional<qint64>(1) << std::optional<QString>(u"1 byte"_s);
        QTest::addRow("bytes") << std::optional<qint64>(999) << std::optional<QString>(u"999 bytes"_s);
        QTest::addRow("kilobytes") << std::optional<qint64>(12'345) << std::optional<QString>(u"12 kB"_s);
        QTest::addRow("megabytes") << std::optional<qint64>(12'345'678) << std::optional<QString>(u"12.3 MB"_s);
        QTest::addRow("gigabytes") << std::optional<qint64>(1'234'567'890) << std::optional<QString>(u"1.23 GB"_s);
    }

    void bytes()
    {
        QFETCH(std::optional<qint64>, count);
        QTEST(formatBytes(count), "text");
    }

    void dates_data()
    {
        QTest::addColumn<std::optional<QString>>("input");
        QTest::addColumn<std::optional<QString>>("text");

        QTest::addRow("absent") << std::optional<QString>() << std::optional<QString>();
        QTest::addRow("date") << std::optional<QString>(u"2025-01-05"_s) << std::optional<QString>(u"Jan 5, 2025"_s);
        QTest::addRow("not a date") << std::optional<QString>(u"soon"_s) << std::optional<QString>(u"soon"_s);
        QTest::addRow("impossible day") << std::optional<QString>(u"2025-02-30"_s)
                                        << std::optional<QString>(u"2025-02-30"_s);
    }

    void dates()
    {
        QFETCH(std::optional<QString>, input);
        QTEST(shortDate(input), "text");
    }

    void otherLocale()
    {
        QLocale::setDefault(QLocale(u"de_DE"_s));
        QCOMPARE(formatBytes(12'345'678), std::optional<QString>(u"12,3 MB"_s));
        QCOMPARE(shortDate(u"2025-01-05"_s), std::optional<QString>(u"05.01.2025"_s));
        QLocale::setDefault(QLocale(u"en_US"_s));
    }
};

QTEST_GUILESS_MAIN(TestVersions)
#include "test_versions.moc"
