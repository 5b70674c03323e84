#pragma once

#include "catalog/catalogapp.h"

#include <QMap>
#include <QVariant>

#include <optional>

// The model's values as QML reads them: plain maps and lists, an absent optional as undefined.
namespace QmlValues {

// Every catalog field that is present, under its JSON name, plus the derived values
// (adobeName, checksum, downloadPath, isComingSoon, isPlugin, isLauncher, isMac).
[[nodiscard]] QVariantMap app(const CatalogApp &app);
[[nodiscard]] QVariantList apps(const QList<CatalogApp> &apps);
[[nodiscard]] QVariantMap strings(const QMap<QString, QString> &map);

template<typename T> [[nodiscard]] QVariant optional(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

} // namespace QmlValues
