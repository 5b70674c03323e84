#include "launcher/qmlvalues.h"

#include "catalog/catalogjson.h"

using namespace Qt::Literals::StringLiterals;

namespace QmlValues {

// Every field present on the record under its catalog key, and the derived values beside them;
// absent fields stay out of the map, so QML reads them as undefined.
QVariantMap app(const CatalogApp &app)
{
    QJsonObject object = presentFields(app);
    const QJsonObject derived = derivedValues(app);
    for (auto it = derived.begin(); it != derived.end(); ++it)
        object.insert(it.key(), it.value());
    return object.toVariantMap();
}

QVariantList apps(const QList<CatalogApp> &apps)
{
    QVariantList list;
    list.reserve(apps.size());
    for (const CatalogApp &entry : apps)
        list.append(app(entry));
    return list;
}

QVariantMap strings(const QMap<QString, QString> &map)
{
    QVariantMap result;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        result.insert(it.key(), it.value());
    return result;
}

} // namespace QmlValues
