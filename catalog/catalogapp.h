#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>

// One product of the catalog. Only ever decoded, never encoded: the catalog is kept as the raw
// bytes that were received. Optional fields are absent when the key is missing or null.
struct CatalogApp
{
    QString id;
    QString name;
    std::optional<QString> tagline;
    std::optional<QString> kind;
    std::optional<QString> pluginName;
    std::optional<QString> requires_; // JSON key "requires" (a C++20 keyword)
    std::optional<QString> platform;
    std::optional<bool> beta;
    QString version;
    std::optional<QString> released;
    std::optional<QString> download;
    std::optional<qint64> size;
    std::optional<QString> sha256;
    std::optional<bool> soon;
    std::optional<QString> access;
    std::optional<QString> icon;
    std::optional<QString> logo;
    std::optional<QString> wordmark;
    std::optional<QStringList> notes;
    std::optional<QString> ccx;
    std::optional<qint64> ccxSize;
    std::optional<QString> ccxSha256;

    // Derived values, computed on each read.
    [[nodiscard]] QString downloadPath() const; // `download`, or ""
    [[nodiscard]] QString checksum() const;     // `sha256` in lower case, or ""
    [[nodiscard]] QString adobeName() const;    // `pluginName`, else `name`: the installer agent's key
    [[nodiscard]] bool isComingSoon() const;    // `soon`, or no download path, or no checksum
    [[nodiscard]] bool isPlugin() const;        // `kind` absent or exactly "premiere-plugin"
    [[nodiscard]] bool isLauncher() const;      // `kind` exactly "launcher"
    [[nodiscard]] bool isMac() const;           // `platform` absent or exactly "mac"

    // What an install fetches: the bare package when the catalog gives both its address and
    // its checksum, else the download.
    struct PackageSource
    {
        QString address;            // "" when the catalog has none
        QString checksum;           // lower case; "" when the catalog has none
        std::optional<qint64> size; // the chosen file's size, when the catalog gives it
    };
    [[nodiscard]] PackageSource packageSource() const;

    // Field by field over every field of the catalog (kCatalogFields).
    friend bool operator==(const CatalogApp &, const CatalogApp &);
};

// Hashing over every field (kCatalogFields), consistent with operator==.
[[nodiscard]] size_t qHash(const CatalogApp &app, size_t seed = 0) noexcept;

Q_DECLARE_METATYPE(CatalogApp)
