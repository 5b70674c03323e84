#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QVariantMap>

// The dock's side of the badge: the LauncherEntry Update signals this process sends, as seen on
// a session-bus connection of the dock's own.
class Dock : public QObject
{
    Q_OBJECT
public:
    QList<QDBusMessage> updates;

    // False when there is no session bus to listen on.
    [[nodiscard]] bool listen()
    {
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("dock"));
        if (!bus.isConnected()
            || !bus.connect(QString(), QString(), QStringLiteral("com.canonical.Unity.LauncherEntry"),
                QStringLiteral("Update"), this, SLOT(update(QDBusMessage))))
            return false;
        // A round trip, so that the bus holds the match rule before anything is sent.
        bus.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
            QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
        return true;
    }

    ~Dock() override { QDBusConnection::disconnectFromBus(QStringLiteral("dock")); }

    [[nodiscard]] static QVariantMap properties(const QDBusMessage &message)
    {
        return qdbus_cast<QVariantMap>(message.arguments().at(1));
    }

public Q_SLOTS:
    void update(const QDBusMessage &message)
    {
        // Other programs on the bus (tests running beside this one) may send badges too.
        if (message.service() == QDBusConnection::sessionBus().baseService())
            updates.append(message);
    }
};
