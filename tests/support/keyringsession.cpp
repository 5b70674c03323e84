#include "keyringsession.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

#include <csignal>
#include <sys/prctl.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kConnection = u"tavuri-keyring-session"_s;
const QString kSecrets = u"org.freedesktop.secrets"_s;
const QString kServicePath = u"/org/freedesktop/secrets"_s;
const QString kServiceInterface = u"org.freedesktop.Secret.Service"_s;

// A child that outlives a crashed test would keep running; the kernel ends it with us.
void endWithParent(QProcess &process)
{
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

void end(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}

QDBusConnection bus(const QString &address)
{
    return QDBusConnection::connectToBus(address, kConnection);
}

} // namespace

KeyringSession::KeyringSession()
    : m_savedAddress(qgetenv("DBUS_SESSION_BUS_ADDRESS")),
      m_hadAddress(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
{ }

KeyringSession::~KeyringSession()
{
    QDBusConnection::disconnectFromBus(kConnection);
    end(m_keyring);
    end(m_bus);
    if (m_hadAddress)
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_savedAddress);
    else
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}

bool KeyringSession::start(QString *why)
{
    const auto fail = [why](const QString &reason) {
        *why = reason;
        return false;
    };
    const QString daemon = QStandardPaths::findExecutable(u"dbus-daemon"_s);
    const QString keyring = QStandardPaths::findExecutable(u"gnome-keyring-daemon"_s);
    if (daemon.isEmpty() || keyring.isEmpty() || !m_dir.isValid()) {
        return fail(u"dbus-daemon or gnome-keyring-daemon is not installed (scripts/bootstrap installs them)"_s);
    }
    const QString root = m_dir.path();
    for (const QString &sub : { u"bus"_s, u"run"_s, u"home"_s, u"data"_s, u"config"_s })
        QDir().mkpath(root + u'/' + sub);
    QFile(root + u"/run"_s).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QFile config(root + u"/bus.conf"_s);
    if (!config.open(QIODevice::WriteOnly))
        return fail(config.errorString());
    config.write(QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                                " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                "<busconfig><type>session</type><listen>unix:dir=%1</listen><auth>EXTERNAL</auth>\n"
                                "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                                "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n")
                     .arg(root + u"/bus"_s)
                     .toUtf8());
    config.close();

    endWithParent(m_bus);
    m_bus.setProgram(daemon);
    m_bus.setArguments({ u"--config-file="_s + config.fileName(), u"--nofork"_s, u"--print-address=1"_s });
    m_bus.setProcessChannelMode(QProcess::SeparateChannels);
    m_bus.start();
    if (!m_bus.waitForStarted(5000))
        return fail(u"dbus-daemon did not start: "_s + m_bus.errorString());
    (void)QTest::qWaitFor([this] { return m_bus.canReadLine() || m_bus.state() == QProcess::NotRunning; }, 5000);
    m_address = QString::fromUtf8(m_bus.readLine()).trimmed();
    if (m_address.isEmpty())
        return fail(u"dbus-daemon gave no address: "_s + QString::fromUtf8(m_bus.readAllStandardError()));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, m_address);
    environment.insert(u"HOME"_s, root + u"/home"_s);
    environment.insert(u"XDG_DATA_HOME"_s, root + u"/data"_s);
    environment.insert(u"XDG_CONFIG_HOME"_s, root + u"/config"_s);
    environment.insert(u"XDG_RUNTIME_DIR"_s, root + u"/run"_s);
    m_keyring.setProcessEnvironment(environment);
    endWithParent(m_keyring);
    m_keyring.setProgram(keyring);
    m_keyring.setArguments({ u"--foreground"_s, u"--unlock"_s, u"--components=secrets"_s });
    m_keyring.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_keyring.start();
    if (!m_keyring.waitForStarted(5000))
        return fail(u"gnome-keyring-daemon did not start: "_s + m_keyring.errorString());
    m_keyring.write("test-keyring-password");
    m_keyring.closeWriteChannel();

    qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
    QDBusConnection connection = bus(m_address);
    const bool up = QTest::qWaitFor(
        [&] { return connection.interface() && connection.interface()->isServiceRegistered(kSecrets).value(); }, 10000);
    if (!up)
        return fail(u"gnome-keyring-daemon did not offer the Secret Service"_s);
    return true;
}

std::unique_ptr<KeyringSession> KeyringSession::open(QString *why)
{
    auto session = std::make_unique<KeyringSession>();
    if (!session->start(why))
        session.reset();
    return session;
}

bool KeyringSession::lockDefaultCollection()
{
    QDBusConnection connection = bus(m_address);
    QDBusMessage alias = QDBusMessage::createMethodCall(kSecrets, kServicePath, kServiceInterface, u"ReadAlias"_s);
    alias << u"default"_s;
    const QDBusReply<QDBusObjectPath> collection = connection.call(alias);
    if (!collection.isValid() || collection.value().path() == u"/"_s)
        return false;
    QDBusMessage lock = QDBusMessage::createMethodCall(kSecrets, kServicePath, kServiceInterface, u"Lock"_s);
    lock << QVariant::fromValue(QList<QDBusObjectPath> { collection.value() });
    const QDBusMessage reply = connection.call(lock);
    return reply.type() == QDBusMessage::ReplyMessage;
}

int KeyringSession::portalItems()
{
    qDBusRegisterMetaType<QMap<QString, QString>>();
    QDBusConnection connection = bus(m_address);
    QDBusMessage search = QDBusMessage::createMethodCall(kSecrets, kServicePath, kServiceInterface, u"SearchItems"_s);
    const QMap<QString, QString> attributes { { u"service"_s, u"com.tavuri.portal.plus"_s },
        { u"account"_s, u"this-mac"_s } };
    search << QVariant::fromValue(attributes);
    const QDBusMessage reply = connection.call(search);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2)
        return -1;
    const auto unlocked = qdbus_cast<QList<QDBusObjectPath>>(reply.arguments().at(0));
    const auto locked = qdbus_cast<QList<QDBusObjectPath>>(reply.arguments().at(1));
    return static_cast<int>(unlocked.size() + locked.size());
}

void KeyringSession::stopKeyring()
{
    end(m_keyring);
    QDBusConnection connection = bus(m_address);
    (void)QTest::qWaitFor([&] { return !connection.interface()->isServiceRegistered(kSecrets).value(); }, 5000);
}
