// What a catalog, the agent or the activity log hand to tavuri-portal-cli reaches the terminal
// as text: control sequences, line breaks and bidirectional controls inside a product name are
// shown escaped in human output, and kept as they are in JSON.
#include "clirun.h"
#include "tests/launcher/shop.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// A name that would retitle the terminal, clear it, forge a second log line, colour the text
// through an 8-bit CSI and turn the rest of the line around.
const QString kHostileName = u"Evil\x1b]0;owned\x07\x1b[2J Name\nInstalled Fake 9.9\r\u009b31m\u202Egnp.exe\u2028X"_s;
// How the CLI prints it.
const QString kShown = uR"(Evil\x1b]0;owned\x07\x1b[2J Name\nInstalled Fake 9.9\r\u009b31m\u202egnp.exe\u2028X)"_s;

// The characters a terminal acts on, or that reorder or break a line, other than the line feeds
// that end lines.
QString unsafeIn(const QByteArray &bytes)
{
    for (const QChar qc : QString::fromUtf8(bytes)) {
        const char16_t c = qc.unicode();
        if ((c < 0x20 && c != u'\n') || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029
            || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F
            || c == 0x061C)
            return u"U+%1"_s.arg(qlonglong(c), 4, 16, QChar(u'0'));
    }
    return {};
}

QStringList lines(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

class TestCliOutput : public QObject
{
    Q_OBJECT

    std::unique_ptr<Shop> m_shop;

private Q_SLOTS:
    void initTestCase()
    {
        m_shop = std::make_unique<Shop>(Shop::Server::Process);
        if (!m_shop->problem().isEmpty())
            QFAIL(qPrintable(m_shop->problem()));
        QJsonObject evil = Shop::plugin(u"evil"_s, kHostileName, u"1.0.0"_s, m_shop->package(u"Evil"_s, u"1.0.0"_s));
        evil.insert(u"pluginName"_s, u"Evil"_s);
        m_shop->publish({ evil,
            Shop::plugin(u"quill"_s, u"Quillmark"_s, u"1.2.0"_s, m_shop->package(u"Quillmark"_s, u"1.2.0"_s)) });
    }

    void humanOutputShowsControlsEscaped_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("lineCount");
        QTest::addRow("catalog") << QStringList { u"catalog"_s } << 4; // heading, two products, the count
        QTest::addRow("list") << QStringList { u"list"_s } << 3;       // heading, two products
    }

    void humanOutputShowsControlsEscaped()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, lineCount);
        const CliRun::Result run = CliRun::run(*m_shop, arguments);
        QCOMPARE(run.code, 0);
        QCOMPARE(unsafeIn(run.out), QString());
        QCOMPARE(lines(run.out).size(), lineCount);
        QVERIFY2(QString::fromUtf8(run.out).contains(kShown), run.out.constData());
        // The columns line up with the name as printed.
        const QStringList table = lines(run.out);
        QCOMPARE(table.at(1).indexOf(u"1.0.0"_s), table.at(2).indexOf(u"1.2.0"_s));
    }

    // The stages on stderr, the outcome on stdout and the activity log replayed afterwards.
    void installAndItsLogLines()
    {
        const CliRun::Result install = CliRun::run(*m_shop, { u"install"_s, u"evil"_s });
        QCOMPARE(install.code, 0);
        QCOMPARE(unsafeIn(install.out), QString());
        QCOMPARE(unsafeIn(install.err), QString());
        for (const QString &line : lines(install.err))
            QVERIFY2(line.startsWith(u"Installing "_s + kShown + u": "_s), qPrintable(line));
        QCOMPARE(lines(install.out).size(), 1);

        QCOMPARE(CliRun::run(*m_shop, { u"install"_s, u"quill"_s }).code, 0);
        const CliRun::Result activity = CliRun::run(*m_shop, { u"activity"_s });
        QCOMPARE(activity.code, 0);
        QCOMPARE(unsafeIn(activity.out), QString());
        const QStringList replayed = lines(activity.out);
        QCOMPARE(replayed.size(), 2); // one line per entry: the name's line feed splits nothing
        QVERIFY(replayed.at(0).endsWith(u"  Installed Quillmark 1.2.0"_s));
        QVERIFY2(replayed.at(1).endsWith(u"  Installed "_s + kShown + u" 1.0.0"_s), qPrintable(replayed.at(1)));

        // JSON carries the text exactly, for scripts to decode.
        const CliRun::Result json = CliRun::run(*m_shop, { u"activity"_s, u"--json"_s });
        QCOMPARE(json.json().toArray().at(1)[u"text"_s].toString(), u"Installed "_s + kHostileName + u" 1.0.0"_s);
    }

    void cleanupTestCase() { m_shop.reset(); }
};

QTEST_GUILESS_MAIN(TestCliOutput)
#include "test_cli_output.moc"
