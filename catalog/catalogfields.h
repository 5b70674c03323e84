#pragma once

#include "catalog/catalogapp.h"

#include <string_view>
#include <tuple>

// One field of CatalogApp under its catalog key.
template<typename T> struct CatalogField
{
    std::string_view key;
    T CatalogApp::*member;
    unsigned required = 0; // this key's bit among the three required ones (id, name, version)
};

// Every field of CatalogApp, in declaration order. The decoder, equality, hashing and the JSON
// report all walk this list, so a field added here is read, compared, hashed and reported.
inline constexpr std::tuple kCatalogFields {
    CatalogField<QString> { "id", &CatalogApp::id, 1U },
    CatalogField<QString> { "name", &CatalogApp::name, 2U },
    CatalogField<std::optional<QString>> { "tagline", &CatalogApp::tagline },
    CatalogField<std::optional<QString>> { "kind", &CatalogApp::kind },
    CatalogField<std::optional<QString>> { "pluginName", &CatalogApp::pluginName },
    CatalogField<std::optional<QString>> { "requires", &CatalogApp::requires_ },
    CatalogField<std::optional<QString>> { "platform", &CatalogApp::platform },
    CatalogField<std::optional<bool>> { "beta", &CatalogApp::beta },
    CatalogField<QString> { "version", &CatalogApp::version, 4U },
    CatalogField<std::optional<QString>> { "released", &CatalogApp::released },
    CatalogField<std::optional<QString>> { "download", &CatalogApp::download },
    CatalogField<std::optional<qint64>> { "size", &CatalogApp::size },
    CatalogField<std::optional<QString>> { "sha256", &CatalogApp::sha256 },
    CatalogField<std::optional<bool>> { "soon", &CatalogApp::soon },
    CatalogField<std::optional<QString>> { "access", &CatalogApp::access },
    CatalogField<std::optional<QString>> { "icon", &CatalogApp::icon },
    CatalogField<std::optional<QString>> { "logo", &CatalogApp::logo },
    CatalogField<std::optional<QString>> { "wordmark", &CatalogApp::wordmark },
    CatalogField<std::optional<QStringList>> { "notes", &CatalogApp::notes },
    CatalogField<std::optional<QString>> { "ccx", &CatalogApp::ccx },
    CatalogField<std::optional<qint64>> { "ccxSize", &CatalogApp::ccxSize },
    CatalogField<std::optional<QString>> { "ccxSha256", &CatalogApp::ccxSha256 },
};

inline constexpr std::size_t kCatalogFieldCount = std::tuple_size_v<decltype(kCatalogFields)>;

// Calls `visit(field)` for each entry of kCatalogFields, in order.
template<typename Visit> constexpr void forEachCatalogField(Visit &&visit)
{
    std::apply([&](const auto &...field) { (visit(field), ...); }, kCatalogFields);
}
