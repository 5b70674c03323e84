#pragma once

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <QString>

#include <optional>

// Whether the user asked the desktop to reduce motion, read from the settings portal and
// followed while the program runs: `org.freedesktop.appearance` `reduced-motion` = 1 where the
// portal has it, else `org.gnome.desktop.interface` `enable-animations` = false. Without a
// portal there is no preference. The option --reduce-motion or TAVURI_REDUCE_MOTION=1 forces it.
class ReduceMotion : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled NOTIFY enabledChanged)

public:
    static constexpr QStringView portalService = u"org.freedesktop.portal.Desktop";

    // Reads the portal's settings now (waiting a moment at most) and follows their changes.
    explicit ReduceMotion(bool forced = forcedByEnvironment(), QDBusConnection bus = QDBusConnection::sessionBus(),
        const QString &service = portalService.toString(), QObject *parent = nullptr);

    [[nodiscard]] bool enabled() const;
    // TAVURI_REDUCE_MOTION=1.
    [[nodiscard]] static bool forcedByEnvironment();

Q_SIGNALS:
    void enabledChanged();

private Q_SLOTS:
    void settingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    // The value of one setting; nothing when the portal does not have it or does not answer.
    [[nodiscard]] std::optional<QVariant> read(const QString &group, const QString &key);
    void take(const QString &group, const QString &key, const QVariant &value);

    bool m_forced;
    QDBusConnection m_bus;
    QString m_service;
    bool m_portalGone = false;
    std::optional<bool> m_reducedMotion;    // org.freedesktop.appearance reduced-motion is 1
    std::optional<bool> m_enableAnimations; // org.gnome.desktop.interface enable-animations
};
