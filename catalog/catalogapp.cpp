#include "catalog/catalogapp.h"

#include "catalog/catalogfields.h"

#include <QHashFunctions>

using namespace Qt::Literals::StringLiterals;

QString CatalogApp::downloadPath() const
{
    return download.value_or(QString());
}

QString CatalogApp::checksum() const
{
    return sha256 ? sha256->toLower() : QString();
}

QString CatalogApp::adobeName() const
{
    return pluginName.value_or(name);
}

bool CatalogApp::isComingSoon() const
{
    return soon.value_or(false) || downloadPath().isEmpty() || checksum().isEmpty();
}

bool CatalogApp::isPlugin() const
{
    return !kind || *kind == u"premiere-plugin"_s;
}

bool CatalogApp::isLauncher() const
{
    return kind && *kind == u"launcher"_s;
}

bool CatalogApp::isMac() const
{
    return !platform || *platform == u"mac"_s;
}

CatalogApp::PackageSource CatalogApp::packageSource() const
{
    if (ccx && ccxSha256)
        return { *ccx, ccxSha256->toLower(), ccxSize };
    return { download.value_or(QString()), sha256.value_or(QString()).toLower(), size };
}

bool operator==(const CatalogApp &a, const CatalogApp &b)
{
    bool same = true;
    forEachCatalogField([&](const auto &field) { same = same && a.*field.member == b.*field.member; });
    return same;
}

namespace {

template<typename T> void combine(QtPrivate::QHashCombine &hash, size_t &seed, const T &value)
{
    seed = hash(seed, value);
}

// An absent optional hashes differently from one holding the type's empty value.
template<typename T> void combine(QtPrivate::QHashCombine &hash, size_t &seed, const std::optional<T> &value)
{
    seed = hash(seed, value.has_value());
    if (value)
        seed = hash(seed, *value);
}

} // namespace

size_t qHash(const CatalogApp &app, size_t seed) noexcept
{
    QtPrivate::QHashCombine hash;
    forEachCatalogField([&](const auto &field) { combine(hash, seed, app.*field.member); });
    return seed;
}
