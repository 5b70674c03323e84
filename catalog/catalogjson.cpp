#include "catalog/catalogjson.h"

#include "catalog/catalogfields.h"

#include <QJsonArray>

using namespace Qt::Literals::StringLiterals;

namespace {

QJsonValue json(const QString &value)
{
    return value;
}

QJsonValue json(bool value)
{
    return value;
}

QJsonValue json(qint64 value)
{
    return value;
}

QJsonValue json(const QStringList &value)
{
    return QJsonArray::fromStringList(value);
}

template<typename T> void put(QJsonObject &object, QLatin1StringView key, const T &value)
{
    object.insert(key, json(value));
}

template<typename T> void put(QJsonObject &object, QLatin1StringView key, const std::optional<T> &value)
{
    if (value)
        object.insert(key, json(*value));
}

} // namespace

QJsonObject presentFields(const CatalogApp &app)
{
    QJsonObject object;
    forEachCatalogField([&](const auto &field) {
        put(object, QLatin1StringView(field.key.data(), qsizetype(field.key.size())), app.*field.member);
    });
    return object;
}

QJsonObject derivedValues(const CatalogApp &app)
{
    return {
        { u"adobeName"_s, app.adobeName() },
        { u"checksum"_s, app.checksum() },
        { u"downloadPath"_s, app.downloadPath() },
        { u"isComingSoon"_s, app.isComingSoon() },
        { u"isPlugin"_s, app.isPlugin() },
        { u"isLauncher"_s, app.isLauncher() },
        { u"isMac"_s, app.isMac() },
    };
}
