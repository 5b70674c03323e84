#include "ui/productart.h"

#include "catalog/catalogstore.h"

#include <QJSValue>
#include <QVariantMap>

using namespace Qt::Literals::StringLiterals;

namespace {

QUrl resolved(const std::optional<QString> &path)
{
    if (!path)
        return {};
    return CatalogStore::resolve(*path).value_or(QUrl());
}

std::optional<QString> text(const QVariantMap &map, const QString &key)
{
    const auto it = map.constFind(key);
    if (it == map.constEnd() || it->typeId() != QMetaType::QString)
        return std::nullopt;
    return it->toString();
}

// A product as the views receive it: a CatalogApp, or the launcher's QML record of one (a map
// under the catalog's keys, possibly still a JavaScript value).
CatalogApp unwrap(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<CatalogApp>())
        return value.value<CatalogApp>();
    QVariant plain = value;
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        plain = value.value<QJSValue>().toVariant();
    const QVariantMap map = plain.toMap();
    CatalogApp app;
    app.id = text(map, u"id"_s).value_or(QString());
    app.name = text(map, u"name"_s).value_or(QString());
    app.logo = text(map, u"logo"_s);
    app.icon = text(map, u"icon"_s);
    app.wordmark = text(map, u"wordmark"_s);
    return app;
}

// The steps that have an address, in the order given.
QVariantList steps(std::initializer_list<std::pair<QString, QUrl>> candidates)
{
    QVariantList list;
    for (const auto &[name, url] : candidates) {
        if (!url.isEmpty())
            list.append(QVariantMap { { u"name"_s, name }, { u"url"_s, url } });
    }
    return list;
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

QVariantList ProductArt::iconSteps(const QVariant &app) const
{
    const CatalogApp product = unwrap(app);
    return steps({ { u"logo"_s, logoURL(product) }, { u"icon"_s, iconURL(product) } });
}

QVariantList ProductArt::wordmarkSteps(const QVariant &app) const
{
    return steps({ { u"wordmark"_s, wordmarkURL(unwrap(app)) } });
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
