// The keychain wrapper against a real gnome-keyring daemon on a private session bus.
#include "account/keychain.h"
#include "tests/support/keyringsession.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestKeychain : public KeyringTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void roundTripAndReplace()
    {
        const QByteArray first = Secret { u"cred-1"_s, u"mac-1"_s }.encode();
        const QByteArray second = Secret { u"cred-2"_s, u"mac-2"_s }.encode();
        QVERIFY(Keychain::save(first));
        Loaded loaded = Keychain::load();
        QCOMPARE(loaded.kind, Loaded::Found);
        QCOMPARE(loaded.data, first);

        QVERIFY(Keychain::save(second));
        loaded = Keychain::load();
        QCOMPARE(loaded.kind, Loaded::Found);
        QCOMPARE(loaded.data, second);
        QCOMPARE(keyring().portalItems(), 1);
        const std::optional<Secret> secret = Secret::decode(loaded.data);
        QVERIFY(secret);
        QCOMPARE(secret->credential, u"cred-2"_s);
        QCOMPARE(secret->deviceID, u"mac-2"_s);
    }

    void deleteTwice()
    {
        QVERIFY(Keychain::save("{}"));
        Keychain::remove();
        QCOMPARE(Keychain::load().kind, Loaded::None);
        Keychain::remove();
        QCOMPARE(Keychain::load().kind, Loaded::None);
        QCOMPARE(keyring().portalItems(), 0);
    }

    void secretMembers_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("decodes");
        QTest::addRow("deviceID") << QByteArray(R"({"credential":"c","deviceID":"d"})") << true;
        QTest::addRow("deviceId spelling") << QByteArray(R"({"credential":"c","deviceId":"d"})") << false;
        QTest::addRow("snake case") << QByteArray(R"({"credential":"c","device_id":"d"})") << false;
        QTest::addRow("number") << QByteArray(R"({"credential":1,"deviceID":"d"})") << false;
        QTest::addRow("not JSON") << QByteArray("credential") << false;
    }

    void secretMembers()
    {
        QFETCH(QByteArray, data);
        QVERIFY(Keychain::save(data));
        const Loaded loaded = Keychain::load();
        QCOMPARE(loaded.kind, Loaded::Found);
        QCOMPARE(loaded.data, data);
        QTEST(Secret::decode(loaded.data).has_value(), "decodes");
    }

    // A locked keyring must never read as "no item", or the user would be signed out.
    void lockedCollectionIsDenied()
    {
        QVERIFY(Keychain::save(Secret { u"cred"_s, u"mac"_s }.encode()));
        QVERIFY(keyring().lockDefaultCollection());
        const Loaded loaded = Keychain::load();
        QCOMPARE(loaded.kind, Loaded::Denied);
        QVERIFY(!Keychain::save(Secret { u"other"_s, u"mac"_s }.encode()));
        QCOMPARE(keyring().portalItems(), 1);
    }

    void noSecretServiceIsDenied()
    {
        keyring().stopKeyring();
        QCOMPARE(Keychain::load().kind, Loaded::Denied);
        QVERIFY(!Keychain::save("{}"));
        Keychain::remove();
    }
};

QTEST_GUILESS_MAIN(TestKeychain)
#include "test_keychain.moc"
