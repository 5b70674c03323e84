#include "account/plusstore.h"

#include "account/logging.h"
#include "account/plusapi.h"
#include "platform/error.h"
#include "platform/filewrite.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

using namespace Qt::Literals::StringLiterals;

QString PlusStore::filePath()
{
    return Paths::appSupportDir() + u"/plus.json"_s;
}

PlusStore PlusStore::load()
{
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return PlusAPI::decode<PlusStore>(file.readAll()).value_or(PlusStore {});
}

std::optional<QString> PlusStore::save() const
{
    const QString path = filePath();
    if (!deviceID) {
        QFile::remove(path);
        return std::nullopt;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    std::optional<QString> reason;
    // Unbuffered, so that a full disk is seen at the write that meets it, with its own reason.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        reason = FileWrite::reason(file);
    } else {
        try {
            FileWrite::writeAll(file, QJsonDocument(toJson()).toJson(QJsonDocument::Compact));
            if (!file.commit())
                reason = FileWrite::reason(file);
        } catch (const FileError &error) {
            reason = error.message();
        }
    }
    if (reason)
        qCInfo(lcAccount) << "cannot write the account state:" << *reason;
    return reason;
}

std::optional<PlusStore> PlusStore::fromJson(const QJsonObject &object)
{
    PlusStore store;
    if (const QJsonValue value = object.value(u"deviceID"); !value.isUndefined() && !value.isNull()) {
        if (!value.isString())
            return std::nullopt;
        store.deviceID = value.toString();
    }
    if (const QJsonValue value = object.value(u"info"); !value.isUndefined() && !value.isNull()) {
        store.info = value.isObject() ? AccountInfo::fromJson(value.toObject()) : std::nullopt;
        if (!store.info)
            return std::nullopt;
    }
    if (const QJsonValue value = object.value(u"lastRefresh"); !value.isUndefined() && !value.isNull()) {
        if (!value.isDouble())
            return std::nullopt;
        store.lastRefresh = value.toDouble();
    }
    return store;
}

QJsonObject PlusStore::toJson() const
{
    QJsonObject object;
    if (deviceID)
        object.insert(u"deviceID"_s, *deviceID);
    if (info)
        object.insert(u"info"_s, info->toJson());
    if (lastRefresh)
        object.insert(u"lastRefresh"_s, *lastRefresh);
    return object;
}
