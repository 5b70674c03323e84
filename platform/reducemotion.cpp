#include "platform/reducemotion.h"

#include "platform/logging.h"

#include <QDBusMessage>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kPath = u"/org/freedesktop/portal/desktop"_s;
const QString kInterface = u"org.freedesktop.portal.Settings"_s;
const QString kAppearance = u"org.freedesktop.appearance"_s;
const QString kReducedMotion = u"reduced-motion"_s;
const QString kGnome = u"org.gnome.desktop.interface"_s;
const QString kEnableAnimations = u"enable-animations"_s;
// Start-up waits for the portal at most this long per question.
constexpr int kTimeoutMs = 1000;

// Read answers a variant inside a variant; ReadOne and the change signal one variant.
QVariant unwrap(QVariant value)
{
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

} // namespace

ReduceMotion::ReduceMotion(bool forced, QDBusConnection bus, const QString &service, QObject *parent)
    : QObject(parent), m_forced(forced), m_bus(std::move(bus)), m_service(service)
{
    if (!m_bus.isConnected())
        return;
    m_bus.connect(
        m_service, kPath, kInterface, u"SettingChanged"_s, this, SLOT(settingChanged(QString, QString, QDBusVariant)));
    for (const auto &[group, key] :
        { std::pair { kAppearance, kReducedMotion }, std::pair { kGnome, kEnableAnimations } }) {
        if (const std::optional<QVariant> value = read(group, key))
            take(group, key, *value);
    }
}

bool ReduceMotion::forcedByEnvironment()
{
    return qEnvironmentVariable("TAVURI_REDUCE_MOTION") == u"1"_s;
}

bool ReduceMotion::enabled() const
{
    if (m_forced)
        return true;
    if (m_reducedMotion)
        return *m_reducedMotion;
    return m_enableAnimations.has_value() && !*m_enableAnimations;
}

std::optional<QVariant> ReduceMotion::read(const QString &group, const QString &key)
{
    if (m_portalGone)
        return std::nullopt;
    for (const QString &method : { u"ReadOne"_s, u"Read"_s }) {
        QDBusMessage call = QDBusMessage::createMethodCall(m_service, kPath, kInterface, method);
        call << group << key;
        const QDBusMessage reply = m_bus.call(call, QDBus::Block, kTimeoutMs);
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            return unwrap(reply.arguments().constFirst());
        // Portals before version 2 have only Read.
        if (reply.errorName() == u"org.freedesktop.DBus.Error.UnknownMethod"_s)
            continue;
        if (reply.errorName() != u"org.freedesktop.portal.Error.NotFound"_s) {
            // No portal, or one that does not answer: no preference, and no more waiting.
            qCDebug(lcPlatform) << "no settings portal:" << reply.errorName() << reply.errorMessage();
            m_portalGone = true;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

void ReduceMotion::take(const QString &group, const QString &key, const QVariant &value)
{
    const bool before = enabled();
    if (group == kAppearance && key == kReducedMotion)
        m_reducedMotion = value.toUInt() == 1;
    else if (group == kGnome && key == kEnableAnimations)
        m_enableAnimations = value.toBool();
    else
        return;
    if (enabled() != before)
        Q_EMIT enabledChanged();
}

void ReduceMotion::settingChanged(const QString &group, const QString &key, const QDBusVariant &value)
{
    take(group, key, unwrap(value.variant()));
}
