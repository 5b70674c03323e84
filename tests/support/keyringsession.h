#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A private D-Bus session bus with a gnome-keyring daemon of its own (secrets only, its login
// keyring created and unlocked with a password), for the object's life. Meanwhile
// DBUS_SESSION_BUS_ADDRESS points at it, so libsecret in this process and in child processes
// talk to it. The bus activates no services, so nothing else starts on it. Start it before the
// process's first keychain call: libsecret keeps its connection for the life of the process.
class KeyringSession
{
public:
    KeyringSession();
    ~KeyringSession();

    KeyringSession(const KeyringSession &) = delete;
    KeyringSession &operator=(const KeyringSession &) = delete;

    // Starts the bus and the daemon; false, with the reason in `why`, when they cannot run here.
    [[nodiscard]] bool start(QString *why);
    // A started session, or null with the reason in `why`.
    [[nodiscard]] static std::unique_ptr<KeyringSession> open(QString *why);
    [[nodiscard]] QString address() const { return m_address; }

    // Locks the default collection through the Secret Service, as the screen lock would.
    [[nodiscard]] bool lockDefaultCollection();
    // Items carrying the portal's attributes, locked or not; -1 when the service does not answer.
    [[nodiscard]] int portalItems();
    // Ends the keyring daemon, leaving the bus without a Secret Service.
    void stopKeyring();

private:
    QTemporaryDir m_dir;
    QProcess m_bus;
    QProcess m_keyring;
    QString m_address;
    QByteArray m_savedAddress;
    bool m_hadAddress = false;
};

// In a test case's initTestCase: starts `session`, or skips the whole case when no keyring
// daemon can run here.
#define KEYRING_SESSION_OR_SKIP(session)                                                                               \
    do {                                                                                                               \
        QString keyringWhy;                                                                                            \
        (session) = KeyringSession::open(&keyringWhy);                                                                 \
        if (!(session))                                                                                                \
            QSKIP(qPrintable(QStringLiteral("no keyring daemon here: ") + keyringWhy));                                \
    } while (false)

// The base of a test case whose tests talk to a keyring of their own: it starts before the first
// test and ends after the last, and the whole case is skipped when no keyring daemon can run
// here. A case with more to set up calls initTestCase() from its own, last.
class KeyringTestCase : public QObject
{
    Q_OBJECT

protected:
    [[nodiscard]] KeyringSession &keyring() const { return *m_keyring; }

protected Q_SLOTS:
    void initTestCase() { KEYRING_SESSION_OR_SKIP(m_keyring); }
    void cleanupTestCase() { m_keyring.reset(); }

private:
    std::unique_ptr<KeyringSession> m_keyring;
};
