#include "launcher/launcher.h"
#include "platform/userdefaults.h"
#include "support/testenv.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// A clock that says what the test tells it.
class FixedClock final : public Clock
{
public:
    QDateTime time = QDateTime(QDate(2001, 1, 1), QTime(0, 1, 40, 500), Qt::UTC);

    [[nodiscard]] QDateTime now() const override { return time; }
    [[nodiscard]] QCoro::Task<> sleep(std::chrono::milliseconds, CancelToken) override { co_return; }
};

QVariant stored()
{
    return UserDefaults::open()->value(u"activity"_s);
}

void store(const QVariant &value)
{
    UserDefaults::open()->setValue(u"activity"_s, value);
}

} // namespace

class TestActivity : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void storedForm()
    {
        TestEnv env;
        FixedClock clock;
        {
            Launcher launcher(clock);
            QVERIFY(launcher.activity().isEmpty());
            launcher.log(u"Installed Quillmark 1.2.0"_s);
            clock.time = clock.time.addSecs(60);
            launcher.log(u"Removed Quillmark"_s);
        }
        const QVariant value = stored();
        QCOMPARE(value.typeId(), QMetaType::QByteArray);
        const QJsonArray array = QJsonDocument::fromJson(value.toByteArray()).array();
        QCOMPARE(array.size(), 2);
        const QJsonObject newest = array.at(0).toObject();
        QCOMPARE(newest.keys(), (QStringList { u"date"_s, u"id"_s, u"text"_s }));
        QCOMPARE(newest.value(u"text"_s).toString(), u"Removed Quillmark"_s);
        QCOMPARE(newest.value(u"date"_s).toDouble(), 160.5);
        const QString id = newest.value(u"id"_s).toString();
        QCOMPARE(id.size(), 36);
        QCOMPARE(id, id.toUpper());
        QVERIFY(!QUuid::fromString(id).isNull());
        QCOMPARE(array.at(1).toObject().value(u"date"_s).toDouble(), 100.5);

        // The next run reads back the same entries.
        Launcher again(clock);
        QCOMPARE(again.activity().size(), 2);
        QCOMPARE(again.activity().at(0).idText(), id);
        QCOMPARE(again.activity().at(0).date, clock.time);
        QCOMPARE(again.activity().at(1).text, u"Installed Quillmark 1.2.0"_s);
    }

    void unreadableValueGivesEmptyLog_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addRow("not JSON") << QVariant(QByteArray("[{\"id\":"));
        QTest::addRow("not a list") << QVariant(QByteArray("{}"));
        QTest::addRow("entry without text")
            << QVariant(QByteArray(R"([{"id":"6F1B2B7E-33E1-4D7B-9A55-0F0C2A2B9C11","date":1.5,"text":"ok"},)"
                                   R"({"id":"1B0C6A7E-33E1-4D7B-9A55-0F0C2A2B9C12","date":2.5}])"));
        QTest::addRow("date as text") << QVariant(
            QByteArray(R"([{"id":"6F1B2B7E-33E1-4D7B-9A55-0F0C2A2B9C11","date":"2025","text":"x"}])"));
        QTest::addRow("id not a UUID") << QVariant(QByteArray(R"([{"id":"seven","date":1,"text":"x"}])"));
        QTest::addRow("text instead of data")
            << QVariant(u"[{\"id\":\"6F1B2B7E-33E1-4D7B-9A55-0F0C2A2B9C11\",\"date\":1,\"text\":\"x\"}]"_s);
    }

    void unreadableValueGivesEmptyLog()
    {
        QFETCH(QVariant, value);
        TestEnv env;
        store(value);
        FixedClock clock;
        Launcher launcher(clock);
        QVERIFY(launcher.activity().isEmpty());
        // The next line replaces the unreadable value with a readable one-entry list.
        launcher.log(u"Removed Ferrowave"_s);
        Launcher again(clock);
        QCOMPARE(again.activity().size(), 1);
        QCOMPARE(again.activity().first().text, u"Removed Ferrowave"_s);
    }

    void keepsTheNewestSixty()
    {
        TestEnv env;
        FixedClock clock;
        Launcher launcher(clock);
        for (int i = 1; i <= 61; ++i)
            launcher.log(u"line %1"_s.arg(i));
        QCOMPARE(launcher.activity().size(), 60);
        QCOMPARE(launcher.activity().first().text, u"line 61"_s);
        QCOMPARE(launcher.activity().last().text, u"line 2"_s);
        const QJsonArray array = QJsonDocument::fromJson(stored().toByteArray()).array();
        QCOMPARE(array.size(), 60);
        QCOMPARE(array.first().toObject().value(u"text"_s).toString(), u"line 61"_s);
        QCOMPARE(array.last().toObject().value(u"text"_s).toString(), u"line 2"_s);
    }

    void clearSurvivesRestart()
    {
        TestEnv env;
        FixedClock clock;
        {
            Launcher launcher(clock);
            launcher.log(u"Installed Lumidesk 2.0"_s);
            launcher.clearActivity();
            QVERIFY(launcher.activity().isEmpty());
        }
        QVERIFY(!UserDefaults::open()->contains(u"activity"_s));
        Launcher again(clock);
        QVERIFY(again.activity().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestActivity)
#include "test_activity.moc"
