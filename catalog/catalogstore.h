#pragma once

#include "catalog/catalogapp.h"
#include "platform/error.h"

#include <QCoroTask>
#include <QUrl>

#include <optional>

// A failed catalog load. message() is its one sentence, with {site} filled in:
// Offline "Can't reach {site}.", Bad "The app list from {site} could not be read."
class CatalogError : public Error
{
public:
    enum Kind { Offline, Bad };

    explicit CatalogError(Kind kind);

    [[nodiscard]] Kind kind() const { return m_kind; }

    friend bool operator==(const CatalogError &a, const CatalogError &b) { return a.m_kind == b.m_kind; }

private:
    Kind m_kind;
};

[[nodiscard]] size_t qHash(const CatalogError &error, size_t seed = 0) noexcept;

struct CatalogLoad
{
    QList<CatalogApp> apps;
    bool fromCache = false;
};

namespace CatalogStore {

// The catalog's address: the service base URL + "/apps/catalog.json".
[[nodiscard]] QUrl defaultURL();
[[nodiscard]] QUrl url();
// "<caches>/com.tavuri.launcher/catalog.json"; reading it creates the folder.
[[nodiscard]] QString cacheFile();

// Fetches the catalog (12-second time-out, no HTTP cache), caches an accepted body atomically,
// and falls back to the cached copy on any failure. Throws CatalogError only.
[[nodiscard]] QCoro::Task<CatalogLoad> load();

// Decodes catalog bytes into the products for this system (entries whose isMac() holds).
// Throws CatalogError(Bad) when the document as a whole is unusable.
[[nodiscard]] QList<CatalogApp> decode(const QByteArray &data);

// Resolves a catalog address against the catalog's URL; nothing unless it keeps the catalog's
// scheme and host. The empty string resolves to nothing.
[[nodiscard]] std::optional<QUrl> resolve(const QString &path);

} // namespace CatalogStore
