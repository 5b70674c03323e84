#include "catalog/catalogapp.h"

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

namespace {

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
    seed = hash(seed, app.id);
    seed = hash(seed, app.name);
    combine(hash, seed, app.tagline);
    combine(hash, seed, app.kind);
    combine(hash, seed, app.pluginName);
    combine(hash, seed, app.requires_);
    combine(hash, seed, app.platform);
    combine(hash, seed, app.beta);
    seed = hash(seed, app.version);
    combine(hash, seed, app.released);
    combine(hash, seed, app.download);
    combine(hash, seed, app.size);
    combine(hash, seed, app.sha256);
    combine(hash, seed, app.soon);
    combine(hash, seed, app.access);
    combine(hash, seed, app.icon);
    combine(hash, seed, app.logo);
    combine(hash, seed, app.wordmark);
    seed = hash(seed, app.notes.has_value());
    if (app.notes)
        seed = qHashRange(app.notes->cbegin(), app.notes->cend(), seed);
    combine(hash, seed, app.ccx);
    combine(hash, seed, app.ccxSize);
    combine(hash, seed, app.ccxSha256);
    return seed;
}
