#include "launcher/qmlvalues.h"

using namespace Qt::Literals::StringLiterals;

namespace QmlValues {

namespace {

template<typename T> void put(QVariantMap &map, const QString &key, const std::optional<T> &value)
{
    if (value)
        map.insert(key, QVariant::fromValue(*value));
}

} // namespace

QVariantMap app(const CatalogApp &app)
{
    QVariantMap map { { u"id"_s, app.id }, { u"name"_s, app.name }, { u"version"_s, app.version } };
    put(map, u"tagline"_s, app.tagline);
    put(map, u"kind"_s, app.kind);
    put(map, u"pluginName"_s, app.pluginName);
    put(map, u"requires"_s, app.requires_);
    put(map, u"platform"_s, app.platform);
    put(map, u"beta"_s, app.beta);
    put(map, u"released"_s, app.released);
    put(map, u"download"_s, app.download);
    put(map, u"size"_s, app.size);
    put(map, u"sha256"_s, app.sha256);
    put(map, u"soon"_s, app.soon);
    put(map, u"access"_s, app.access);
    put(map, u"icon"_s, app.icon);
    put(map, u"logo"_s, app.logo);
    put(map, u"wordmark"_s, app.wordmark);
    put(map, u"notes"_s, app.notes);
    put(map, u"ccx"_s, app.ccx);
    put(map, u"ccxSize"_s, app.ccxSize);
    put(map, u"ccxSha256"_s, app.ccxSha256);
    map.insert(u"adobeName"_s, app.adobeName());
    map.insert(u"checksum"_s, app.checksum());
    map.insert(u"downloadPath"_s, app.downloadPath());
    map.insert(u"isComingSoon"_s, app.isComingSoon());
    map.insert(u"isPlugin"_s, app.isPlugin());
    map.insert(u"isLauncher"_s, app.isLauncher());
    map.insert(u"isMac"_s, app.isMac());
    return map;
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
