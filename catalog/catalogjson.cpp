#include "catalog/catalogjson.h"

#include <QJsonArray>

using namespace Qt::Literals::StringLiterals;

namespace {

template<typename T> void put(QJsonObject &object, const QString &key, const std::optional<T> &value)
{
    if (value)
        object.insert(key, *value);
}

void put(QJsonObject &object, const QString &key, const std::optional<QStringList> &value)
{
    if (value)
        object.insert(key, QJsonArray::fromStringList(*value));
}

} // namespace

QJsonObject presentFields(const CatalogApp &app)
{
    QJsonObject object { { u"id"_s, app.id }, { u"name"_s, app.name }, { u"version"_s, app.version } };
    put(object, u"tagline"_s, app.tagline);
    put(object, u"kind"_s, app.kind);
    put(object, u"pluginName"_s, app.pluginName);
    put(object, u"requires"_s, app.requires_);
    put(object, u"platform"_s, app.platform);
    put(object, u"beta"_s, app.beta);
    put(object, u"released"_s, app.released);
    put(object, u"download"_s, app.download);
    put(object, u"size"_s, app.size);
    put(object, u"sha256"_s, app.sha256);
    put(object, u"soon"_s, app.soon);
    put(object, u"access"_s, app.access);
    put(object, u"icon"_s, app.icon);
    put(object, u"logo"_s, app.logo);
    put(object, u"wordmark"_s, app.wordmark);
    put(object, u"notes"_s, app.notes);
    put(object, u"ccx"_s, app.ccx);
    put(object, u"ccxSize"_s, app.ccxSize);
    put(object, u"ccxSha256"_s, app.ccxSha256);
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
