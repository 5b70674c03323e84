#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// Records the web service sends (read with PlusAPI::decode, names already in camel case) and
// the account details kept in the state file. A required member that is missing or of the
// wrong type makes the whole record unreadable.

// One Mac connected to the account.
struct Mac
{
    QString id;
    QString name;
    std::optional<qint64> lastSeen; // seconds since 1970 UTC
    bool isThis = false;            // the member "this": the Mac the application runs on

    [[nodiscard]] static std::optional<Mac> fromJson(const QJsonObject &object);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const Mac &, const Mac &) = default;
};

// The reply of "/api/portal/account", and the details kept between launches.
struct AccountInfo
{
    QString email;
    QString thisMac;
    QList<Mac> macs;

    [[nodiscard]] static std::optional<AccountInfo> fromJson(const QJsonObject &object);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const AccountInfo &, const AccountInfo &) = default;
};

// The reply of "/api/device/start".
struct DeviceStart
{
    QString deviceCode;
    QString userCode;
    QString verificationUriComplete;
    qint64 expiresIn = 0; // seconds
    qint64 interval = 0;  // seconds

    [[nodiscard]] static std::optional<DeviceStart> fromJson(const QJsonObject &object);
};

// The reply of "/api/device/token" once the code is confirmed.
struct DeviceToken
{
    QString deviceId;
    QString credential;

    [[nodiscard]] static std::optional<DeviceToken> fromJson(const QJsonObject &object);
};

// Strict readers of JSON members, shared by the records here and the keychain secret.
namespace Json {
[[nodiscard]] std::optional<QString> text(const QJsonObject &object, QStringView key);
[[nodiscard]] std::optional<qint64> integer(const QJsonObject &object, QStringView key);
[[nodiscard]] std::optional<bool> flag(const QJsonObject &object, QStringView key);
} // namespace Json
