#pragma once

#include "catalog/catalogapp.h"

#include <QObject>
#include <QUrl>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// What the product image views show for a product: the pictures they try, in order (every
// address through CatalogStore::resolve, so nothing outside the catalog's own site is fetched),
// and the texts of the drawn fallbacks. The QML views pass the product either as a
// QVariant holding a CatalogApp or as the launcher's QML record of it (a map under the catalog's
// keys: "id", "name", "logo", "icon", "wordmark").
class ProductArt : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // `logo` resolved, or else the product's "../products/<id>/icon.png"; an empty URL when it
    // does not resolve.
    [[nodiscard]] static QUrl logoURL(const CatalogApp &app);
    // `icon` resolved; an empty URL when absent or not resolvable.
    [[nodiscard]] static QUrl iconURL(const CatalogApp &app);
    // `wordmark` resolved; an empty URL when absent or not resolvable.
    [[nodiscard]] static QUrl wordmarkURL(const CatalogApp &app);
    // The first character of the name, lower-cased ("" for an empty name).
    [[nodiscard]] static QString placeholderLetter(const CatalogApp &app);
    // The name lower-cased, the text form of a wordmark.
    [[nodiscard]] static QString wordmarkText(const CatalogApp &app);

    // The pictures a view tries one after another until one loads, each as a map { "name": the
    // step ("logo", "icon", "wordmark"), "url": its address }; a step without an address is left
    // out. The icon view tries the logo (or the product's own icon path), then the icon, then
    // draws the letter; the wordmark view tries the wordmark, then writes the name.
    Q_INVOKABLE [[nodiscard]] QVariantList iconSteps(const QVariant &app) const;
    Q_INVOKABLE [[nodiscard]] QVariantList wordmarkSteps(const QVariant &app) const;
    Q_INVOKABLE [[nodiscard]] QString placeholderLetter(const QVariant &app) const;
    Q_INVOKABLE [[nodiscard]] QString wordmarkText(const QVariant &app) const;
    Q_INVOKABLE [[nodiscard]] QString name(const QVariant &app) const;
};
