#pragma once

#include "account/records.h"

#include <QString>

#include <optional>

// The account state kept between launches in "<application support>/com.tavuri.launcher/
// plus.json". It never holds the credential, which lives only in the keychain and in memory.
struct PlusStore
{
    std::optional<QString> deviceID;   // present: a sign-in is to be restored at launch
    std::optional<AccountInfo> info;   // details from the last successful refresh
    std::optional<double> lastRefresh; // seconds since 1970 UTC, with fractions

    [[nodiscard]] static QString filePath();

    // The file's store; an empty one when it is missing or does not decode.
    [[nodiscard]] static PlusStore load();
    // With a deviceID: writes the file atomically; without one: removes the file. Returns the
    // system's reason when the file could not be written ("No space left on device"): a
    // failed write leaves the old file as it was.
    std::optional<QString> save() const;

    [[nodiscard]] static std::optional<PlusStore> fromJson(const QJsonObject &object);
    [[nodiscard]] QJsonObject toJson() const;
};
