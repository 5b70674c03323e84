#include "ui/productart.h"

#include "catalog/catalogstore.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QUrl resolved(const std::optional<QString> &path)
{
    if (!path)
        return {};
    return CatalogStore::resolve(*path).value_or(QUrl());
}

CatalogApp unwrap(const QVariant &value)
{
    return value.value<CatalogApp>();
}

} // namespace

QUrl ProductArt::logoURL(const CatalogApp &app)
{
    return resolved(app.logo ? app.logo : std::optional<QString>(u"../products/"_s + app.id + u"/icon.png"_s));
}

QUrl ProductArt::iconURL(const CatalogApp &app)
{
    return resolved(app.icon);
}

QUrl ProductArt::wordmarkURL(const CatalogApp &app)
{
    return resolved(app.wordmark);
}

QString ProductArt::placeholderLetter(const CatalogApp &app)
{
    if (app.name.isEmpty())
        return {};
    // One user-perceived character: keep a surrogate pair whole.
    const qsizetype length = app.name.at(0).isHighSurrogate() && app.name.size() > 1 ? 2 : 1;
    return app.name.left(length).toLower();
}

QString ProductArt::wordmarkText(const CatalogApp &app)
{
    return app.name.toLower();
}

QUrl ProductArt::logoURL(const QVariant &app) const
{
    return logoURL(unwrap(app));
}

QUrl ProductArt::iconURL(const QVariant &app) const
{
    return iconURL(unwrap(app));
}

QUrl ProductArt::wordmarkURL(const QVariant &app) const
{
    return wordmarkURL(unwrap(app));
}

QString ProductArt::placeholderLetter(const QVariant &app) const
{
    return placeholderLetter(unwrap(app));
}

QString ProductArt::wordmarkText(const QVariant &app) const
{
    return wordmarkText(unwrap(app));
}

QString ProductArt::name(const QVariant &app) const
{
    return unwrap(app).name;
}
