// The language the portal speaks: which one the locale asks for, and the plural forms of its
// sentences in English and German.
#include "engine/shell.h"
#include "platform/languages.h"
#include "platform/placewords.h"
#include "window/sidebarpresenter.h"
#include "window/updatespresenter.h"

#include <QTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

using Counted = std::function<QString(int)>;
Q_DECLARE_METATYPE(Counted)

class TestLanguages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Languages::install(u"en"_s); }

    void languageFromTheLocale_data()
    {
        QTest::addColumn<QStringList>("environment"); // NAME=value
        QTest::addColumn<QStringList>("requested");
        QTest::addColumn<QString>("language");
        QTest::addRow("LANG") << QStringList { u"LANG=de_DE.UTF-8"_s } << QStringList { u"de_DE"_s } << u"de"_s;
        QTest::addRow("a region of its own")
            << QStringList { u"LANG=de_CH.UTF-8@euro"_s } << QStringList { u"de_CH"_s } << u"de"_s;
        QTest::addRow("LC_MESSAGES over LANG") << QStringList { u"LANG=en_US.UTF-8"_s, u"LC_MESSAGES=de_AT.UTF-8"_s }
                                               << QStringList { u"de_AT"_s } << u"de"_s;
        QTest::addRow("LC_ALL over both")
            << QStringList { u"LANG=de_DE.UTF-8"_s, u"LC_MESSAGES=de_DE.UTF-8"_s, u"LC_ALL=en_GB.UTF-8"_s }
            << QStringList { u"en_GB"_s } << u"en"_s;
        QTest::addRow("LANGUAGE first, the first known wins")
            << QStringList { u"LANG=en_US.UTF-8"_s, u"LANGUAGE=fr_FR:de:en"_s }
            << QStringList { u"fr_FR"_s, u"de"_s, u"en"_s, u"en_US"_s } << u"de"_s;
        QTest::addRow("English before German in LANGUAGE") << QStringList { u"LANG=de_DE.UTF-8"_s, u"LANGUAGE=en:de"_s }
                                                           << QStringList { u"en"_s, u"de"_s, u"de_DE"_s } << u"en"_s;
        QTest::addRow("LANGUAGE under the C locale")
            << QStringList { u"LANG=C.UTF-8"_s, u"LANGUAGE=de"_s } << QStringList { u"en"_s } << u"en"_s;
        QTest::addRow("nothing set") << QStringList() << QStringList { u"en"_s } << u"en"_s;
        QTest::addRow("POSIX") << QStringList { u"LC_ALL=POSIX"_s } << QStringList { u"en"_s } << u"en"_s;
        QTest::addRow("a language the portal lacks")
            << QStringList { u"LANG=ja_JP.UTF-8"_s } << QStringList { u"ja_JP"_s } << u"en"_s;
        QTest::addRow("the pseudo-language")
            << QStringList { u"LANG=en_XA.UTF-8"_s } << QStringList { u"en_XA"_s } << u"en_XA"_s;
    }

    void languageFromTheLocale()
    {
        QFETCH(QStringList, environment);
        QFETCH(QStringList, requested);
        QFETCH(QString, language);
        QProcessEnvironment env;
        for (const QString &entry : std::as_const(environment))
            env.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
        QCOMPARE(Languages::requested(env), requested);
        QCOMPARE(Languages::choose(requested), language);
    }

    // German and English both have two forms: one, and every other count, none included.
    void pluralForms_data()
    {
        QTest::addColumn<Counted>("sentence");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("expected");
        struct Case
        {
            const char *name;
            Counted sentence;
            QStringList english; // for 0, 1, 2 and 5
            QStringList german;
        };
        const QList<Case> cases = {
            { "sidebar badge", &SidebarPresenter::badgeDescription,
                { QString(), u"1 update"_s, u"2 updates"_s, u"5 updates"_s },
                { QString(), u"1 Update"_s, u"2 Updates"_s, u"5 Updates"_s } },
            { "updates page", [](int n) { return UpdatesPresenter::subtitleFor(true, n); },
                { u"Everything is up to date."_s, u"1 update is ready."_s, u"2 updates are ready."_s,
                    u"5 updates are ready."_s },
                { u"Alles ist aktuell."_s, u"1 Update ist bereit."_s, u"2 Updates sind bereit."_s,
                    u"5 Updates sind bereit."_s } },
            { "minutes", [](int n) { return limitText(n * 60s); },
                // No time is shown as a second, the shortest limit.
                { u"1 second"_s, u"1 minute"_s, u"2 minutes"_s, u"5 minutes"_s },
                { u"1 Sekunde"_s, u"1 Minute"_s, u"2 Minuten"_s, u"5 Minuten"_s } },
            { "old downloads", &PlaceWords::moveOldDownloadsQuestion,
                { u"Move the old Tavuri Portal downloads to the Trash?"_s,
                    u"Move the old Tavuri Portal download to the Trash?"_s,
                    u"Move the old Tavuri Portal downloads to the Trash?"_s,
                    u"Move the old Tavuri Portal downloads to the Trash?"_s },
                { u"Die alten Downloads von Tavuri Portal in den Papierkorb legen?"_s,
                    u"Den alten Download von Tavuri Portal in den Papierkorb legen?"_s,
                    u"Die alten Downloads von Tavuri Portal in den Papierkorb legen?"_s,
                    u"Die alten Downloads von Tavuri Portal in den Papierkorb legen?"_s } },
        };
        const int counts[] = { 0, 1, 2, 5 };
        for (const Case &c : cases) {
            for (int i = 0; i < 4; ++i) {
                QTest::addRow("%s, en, %d", c.name, counts[i]) << c.sentence << u"en"_s << counts[i] << c.english.at(i);
                QTest::addRow("%s, de, %d", c.name, counts[i]) << c.sentence << u"de"_s << counts[i] << c.german.at(i);
            }
        }
    }

    void pluralForms()
    {
        QFETCH(Counted, sentence);
        QFETCH(QString, language);
        QFETCH(int, count);
        QFETCH(QString, expected);
        Languages::install(language);
        QCOMPARE(sentence(count), expected);
    }
};

QTEST_GUILESS_MAIN(TestLanguages)
#include "test_languages.moc"
