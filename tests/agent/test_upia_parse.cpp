#include "engine/upia.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

using PluginMap = QMap<QString, QString>;

namespace {

const QString kColumns = u" Status                        Extension Name                         Version\n"_s
                         u"=========  =======================================================  ==========\n"_s;

QString premiere(int count)
{
    return u"%1 extension installed for Premiere Pro (ver 25.1.0)\n"_s.arg(count) + kColumns;
}

QString photoshop(int count)
{
    return u"%1 extension installed for Photoshop 2026 64 (ver 27.11.0)\n"_s.arg(count) + kColumns;
}

QString row(const QString &name, const QString &version)
{
    return u" Enabled    "_s + name.leftJustified(56) + version.rightJustified(10) + u'\n';
}

} // namespace

class TestUpiaParse : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<PluginMap>("expected");

        QTest::addRow("nothing") << QString() << PluginMap {};
        QTest::addRow("the agent's own layout") << premiere(1) + row(u"Motion Array"_s, u"1.7.0"_s) + u"\n"_s
                + photoshop(0) + u"\n"_s << PluginMap { { u"Motion Array"_s, u"1.7.0"_s } };
        QTest::addRow("names of one and of several words")
            << premiere(3) + row(u"Captions"_s, u"2.0.0"_s) + row(u"Tavuri Colour Match Pro"_s, u"1.2.3"_s)
                + u"Disabled   Spaced    Out   Name     0.9\n"_s
            << PluginMap { { u"Captions"_s, u"2.0.0"_s }, { u"Tavuri Colour Match Pro"_s, u"1.2.3"_s },
                   { u"Spaced Out Name"_s, u"0.9"_s } };
        QTest::addRow("another application's section after Premiere Pro's") << premiere(1)
                + row(u"Motion Array"_s, u"1.7.0"_s) + u"\n"_s + photoshop(2) + row(u"Photo Kit"_s, u"3.0.0"_s)
                + row(u"Motion Array"_s, u"9.9.9"_s) << PluginMap { { u"Motion Array"_s, u"1.7.0"_s } };
        QTest::addRow("Premiere Pro's section after another's")
            << photoshop(1) + row(u"Photo Kit"_s, u"3.0.0"_s) + premiere(1) + row(u"Motion Array"_s, u"1.7.0"_s)
            << PluginMap { { u"Motion Array"_s, u"1.7.0"_s } };
        QTest::addRow("two-word lines do not end the section") << premiere(2) + u" Enabled    1.0.0\n"_s + u"Broken\n"_s
                + row(u"After Break"_s, u"1.1.0"_s) << PluginMap { { u"After Break"_s, u"1.1.0"_s } };
        QTest::addRow("listed twice, older first")
            << premiere(2) + row(u"Motion Array"_s, u"1.2.0"_s) + row(u"Motion Array"_s, u"1.10.0"_s)
            << PluginMap { { u"Motion Array"_s, u"1.10.0"_s } };
        QTest::addRow("listed twice, newer first")
            << premiere(2) + row(u"Motion Array"_s, u"1.10.0"_s) + row(u"Motion Array"_s, u"1.2.0"_s)
            << PluginMap { { u"Motion Array"_s, u"1.10.0"_s } };
        QTest::addRow("listed twice, equal versions keep the first") << premiere(2) + row(u"Motion Array"_s, u"1.2"_s)
                + row(u"Motion Array"_s, u"1.2.0"_s) << PluginMap { { u"Motion Array"_s, u"1.2"_s } };
        QTest::addRow("headings and underlines of any width") << premiere(1)
                + u"Status Extension Name Version\n=== ==== ===\n  ========= x y z\n"_s
                + row(u"Motion Array"_s, u"1.7.0"_s) << PluginMap { { u"Motion Array"_s, u"1.7.0"_s } };
        QTest::addRow("lines before any heading") << u"Enabled Early Bird 1.0.0\nThe agent started\n"_s + premiere(1)
                + row(u"Late"_s, u"2.0.0"_s) << PluginMap { { u"Late"_s, u"2.0.0"_s } };
        QTest::addRow("a heading not for Premiere Pro ends the counting") << premiere(1) + row(u"Kept"_s, u"1.0.0"_s)
                + u"0 extension installed for XD (ver 1.0)\n"_s + kColumns
                + row(u"Dropped"_s, u"1.0.0"_s) << PluginMap { { u"Kept"_s, u"1.0.0"_s } };
        QTest::addRow("a plug-in named like a heading")
            << premiere(3) + row(u"Sneaky extension installed for Photoshop"_s, u"1.0.0"_s)
                + row(u"1 extension installed for XD (ver 1.0)"_s, u"2.0.0"_s) + row(u"After"_s, u"1.1.0"_s)
            << PluginMap { { u"Sneaky extension installed for Photoshop"_s, u"1.0.0"_s },
                   { u"1 extension installed for XD (ver 1.0)"_s, u"2.0.0"_s }, { u"After"_s, u"1.1.0"_s } };
        QTest::addRow("Premiere Pro's heading with carriage returns")
            << u"1 extension installed for Premiere Pro (ver 25.1.0)\r\n"_s + kColumns
                + row(u"Motion Array"_s, u"1.7.0"_s)
            << PluginMap { { u"Motion Array"_s, u"1.7.0"_s } };
        QTest::addRow("tabs trimmed at the ends, kept inside")
            << premiere(1) + u"\t Enabled  Tab\tName  1.0.0 \t\n"_s << PluginMap { { u"Tab\tName"_s, u"1.0.0"_s } };
    }

    void parse()
    {
        QFETCH(QString, output);
        QTEST(Upia::parse(output), "expected");
    }

    // Lines that only look like a heading do not switch sections: rows after them still count.
    void lookalikeHeadingsKeepTheSection_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addRow("without the columns after it") << u"1 extension installed for Photoshop (ver 27.11.0)\n"_s;
        QTest::addRow("words before the count") << u"Sneaky 1 extension installed for Photoshop (ver 1)\n"_s + kColumns;
        QTest::addRow("no count") << u"one extension installed for Photoshop (ver 27)\n"_s + kColumns;
        QTest::addRow("no version") << u"1 extension installed for Photoshop\n"_s + kColumns;
        QTest::addRow("empty version") << u"1 extension installed for Photoshop (ver )\n"_s + kColumns;
        QTest::addRow("text after the version") << u"1 extension installed for Photoshop (ver 27) 1.0\n"_s + kColumns;
    }

    void lookalikeHeadingsKeepTheSection()
    {
        QFETCH(QString, line);
        const PluginMap plugins
            = Upia::parse(premiere(2) + row(u"Before"_s, u"1.0.0"_s) + line + row(u"After"_s, u"1.1.0"_s));
        QCOMPARE(plugins.value(u"Before"_s), u"1.0.0"_s);
        QCOMPARE(plugins.value(u"After"_s), u"1.1.0"_s);
    }

    // A byte that is not UTF-8 costs only the row it stands in.
    void bytesDecodeLineByLine()
    {
        const QByteArray output = premiere(3).toUtf8() + row(u"Before"_s, u"1.0.0"_s).toUtf8()
            + " Enabled    Caf\xe9 Latin-1                                         2.0.0\n"
            + row(u"Motion Array"_s, u"1.7.0"_s).toUtf8() + photoshop(0).toUtf8();
        const PluginMap plugins = Upia::parse(QByteArrayView(output));
        QCOMPARE(plugins.value(u"Before"_s), u"1.0.0"_s);
        QCOMPARE(plugins.value(u"Motion Array"_s), u"1.7.0"_s);
        QCOMPARE(plugins.value(u"Caf\ufffd Latin-1"_s), u"2.0.0"_s);
        QCOMPARE(plugins.size(), 3);
    }

    void lastLines_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("expected");
        QTest::addRow("none") << QString() << QString();
        QTest::addRow("one") << u"only\n"_s << u"only"_s;
        QTest::addRow("five, with empty lines") << u"one\n\ntwo\nthree\n\nfour\nfive\n\n"_s << u"four five"_s;
    }

    void lastLines()
    {
        QFETCH(QString, output);
        QTEST(Upia::lastLines(output), "expected");
    }
};

QTEST_GUILESS_MAIN(TestUpiaParse)
#include "test_upia_parse.moc"
