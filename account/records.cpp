#include "account/records.h"

#include <QJsonArray>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace Json {

std::optional<QString> text(const QJsonObject &object, QStringView key)
{
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

std::optional<qint64> integer(const QJsonObject &object, QStringView key)
{
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // Whole numbers only, and only those a double holds exactly.
    if (number != std::trunc(number) || std::abs(number) > 9007199254740992.0)
        return std::nullopt;
    return static_cast<qint64>(number);
}

std::optional<bool> flag(const QJsonObject &object, QStringView key)
{
    const QJsonValue value = object.value(key);
    if (!value.isBool())
        return std::nullopt;
    return value.toBool();
}

} // namespace Json

std::optional<Mac> Mac::fromJson(const QJsonObject &object)
{
    const auto id = Json::text(object, u"id");
    const auto name = Json::text(object, u"name");
    const auto isThis = Json::flag(object, u"this");
    if (!id || !name || !isThis)
        return std::nullopt;
    Mac mac { .id = *id, .name = *name, .lastSeen = std::nullopt, .isThis = *isThis };
    const QJsonValue seen = object.value(u"lastSeen");
    if (!seen.isUndefined() && !seen.isNull()) {
        mac.lastSeen = Json::integer(object, u"lastSeen");
        if (!mac.lastSeen)
            return std::nullopt;
    }
    return mac;
}

QJsonObject Mac::toJson() const
{
    QJsonObject object { { u"id"_s, id }, { u"name"_s, name }, { u"this"_s, isThis } };
    if (lastSeen)
        object.insert(u"lastSeen"_s, static_cast<double>(*lastSeen));
    return object;
}

std::optional<AccountInfo> AccountInfo::fromJson(const QJsonObject &object)
{
    const auto email = Json::text(object, u"email");
    const auto thisMac = Json::text(object, u"thisMac");
    const QJsonValue macs = object.value(u"macs");
    if (!email || !thisMac || !macs.isArray())
        return std::nullopt;
    AccountInfo info { .email = *email, .thisMac = *thisMac, .macs = {} };
    for (const QJsonValue entry : macs.toArray()) {
        if (!entry.isObject())
            return std::nullopt;
        const std::optional<Mac> mac = Mac::fromJson(entry.toObject());
        if (!mac)
            return std::nullopt;
        info.macs.append(*mac);
    }
    return info;
}

QJsonObject AccountInfo::toJson() const
{
    QJsonArray list;
    for (const Mac &mac : macs)
        list.append(mac.toJson());
    return { { u"email"_s, email }, { u"thisMac"_s, thisMac }, { u"macs"_s, list } };
}

std::optional<DeviceStart> DeviceStart::fromJson(const QJsonObject &object)
{
    const auto deviceCode = Json::text(object, u"deviceCode");
    const auto userCode = Json::text(object, u"userCode");
    const auto uri = Json::text(object, u"verificationUriComplete");
    const auto expiresIn = Json::integer(object, u"expiresIn");
    const auto interval = Json::integer(object, u"interval");
    if (!deviceCode || !userCode || !uri || !expiresIn || !interval)
        return std::nullopt;
    return DeviceStart { *deviceCode, *userCode, *uri, *expiresIn, *interval };
}

std::optional<DeviceToken> DeviceToken::fromJson(const QJsonObject &object)
{
    const auto deviceId = Json::text(object, u"deviceId");
    const auto credential = Json::text(object, u"credential");
    if (!deviceId || !credential)
        return std::nullopt;
    return DeviceToken { *deviceId, *credential };
}
