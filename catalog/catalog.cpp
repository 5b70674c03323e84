#include "catalog/catalog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>

using namespace Qt::Literals::StringLiterals;

namespace {

// Each reader stores the value when it has the field's JSON type and answers false otherwise.
// null has been filtered out before: it always means "absent".
bool readString(const QJsonValue &value, std::optional<QString> &out)
{
    if (!value.isString())
        return false;
    out = value.toString();
    return true;
}

bool readString(const QJsonValue &value, QString &out)
{
    if (!value.isString())
        return false;
    out = value.toString();
    return true;
}

bool readBool(const QJsonValue &value, std::optional<bool> &out)
{
    if (!value.isBool())
        return false;
    out = value.toBool();
    return true;
}

// An integer is a JSON number without a fractional part that fits a signed 64-bit integer.
bool readInteger(const QJsonValue &value, std::optional<qint64> &out)
{
    if (!value.isDouble())
        return false;
    const qint64 integer = value.toInteger(0);
    if (integer == 0 && value.toDouble() != 0.0)
        return false; // a fraction, or out of range
    out = integer;
    return true;
}

bool readStrings(const QJsonValue &value, std::optional<QStringList> &out)
{
    if (!value.isArray())
        return false;
    const QJsonArray array = value.toArray();
    QStringList lines;
    lines.reserve(array.size());
    for (const QJsonValue &line : array) {
        if (!line.isString())
            return false;
        lines.append(line.toString());
    }
    out = std::move(lines);
    return true;
}

using Reader = bool (*)(const QJsonValue &, CatalogApp &);

struct Field
{
    QStringView key;
    Reader read;
};

// The known keys, sorted for binary search. Unknown keys are ignored.
constexpr std::array kFields = {
    Field{u"access", [](const QJsonValue &v, CatalogApp &a) { return readString(v, a.access); }},
    Field{u"beta", [](const QJsonValue &v, CatalogApp &a) { return readBool(v, a.beta); }},
    Field{u"ccx", [](const QJsonValue &v, CatalogApp &a) { return readString(v, a.ccx); }},
    Field{u"ccxSha256", [](const QJsonValue &v, CatalogApp &a) { return readString(v, a.ccxSha256); }},
    Field{u"ccxSize", [](const QJsonValue &v, CatalogApp &a) { return readInteger(v, a.ccxSize); }},
    Field{u"download", [](const QJsonValue &v, CatalogApp &a) { return readString(v, a.download); }},
    Field{u"icon", [](const QJsonValue &v, CatalogApp &a) { return readString(v, a.icon); }},
    Field{u"id", [](const QJsonValue &v, CatalogApp &a) { return readString(v, a.id); }},
    Field{u"kind", [](const QJsonValue &v, CatalogApp &a) { return readString(v, a.kind); }},
    Field{u"logo", [](const QJsonValue &v, CatalogApp &a) { return readString(v, a.logo); }},
    Field{u"name", [](const QJsonValue &v, CatalogApp &a) { return readString(v, a.name); }},
    Field{u"notes", [](const QJsonValue &v, CatalogApp &a) { return readStrings(v, a.notes); }},
    Field{u"platform", [](const QJsonValue &v, CatalogApp &a) { return readString(v, a.platform); }},
    Field{u"pluginName", [](const QJsonValue &v, CatalogApp &a) { return readString(v, a.pluginName); }},
    Field{u"released", [](const QJsonValue &v, CatalogApp &a) { return readString(v, a.released); }},
    Field{u"requires", [](const QJsonValue &v, CatalogApp &a) { return readString(v, a.requires_); }},
    Field{u"sha256", [](const QJsonValue &v, CatalogApp &a) { return readString(v, a.sha256); }},
    Field{u"size", [](const QJsonValue &v, CatalogApp &a) { return readInteger(v, a.size); }},
    Field{u"soon", [](const QJsonValue &v, CatalogApp &a) { return readBool(v, a.soon); }},
    Field{u"tagline", [](const QJsonValue &v, CatalogApp &a) { return readString(v, a.tagline); }},
    Field{u"version", [](const QJsonValue &v, CatalogApp &a) { return readString(v, a.version); }},
    Field{u"wordmark", [](const QJsonValue &v, CatalogApp &a) { return readString(v, a.wordmark); }},
};
static_assert(kFields.size() == 22);

const Field *findField(QStringView key)
{
    const auto it = std::lower_bound(kFields.begin(), kFields.end(), key,
                                     [](const Field &field, QStringView k) { return field.key.compare(k) < 0; });
    return it != kFields.end() && it->key == key ? it : nullptr;
}

} // namespace

Lossy Lossy::decode(const QJsonValue &element)
{
    if (!element.isObject())
        return {};
    const QJsonObject object = element.toObject();
    CatalogApp app;
    unsigned required = 0; // one bit each for id, name and version seen with a string value
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const QString key = it.key();
        const Field *field = findField(key);
        if (!field)
            continue;
        const QJsonValue value = it.value();
        if (value.isNull())
            continue; // null is absent; for a required key that leaves it missing below
        if (!field->read(value, app))
            return {};
        if (key == u"id"_s)
            required |= 1U;
        else if (key == u"name"_s)
            required |= 2U;
        else if (key == u"version"_s)
            required |= 4U;
    }
    if (required != 7U)
        return {};
    return {std::move(app)};
}

std::optional<Catalog> Catalog::decode(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject top = document.object();
    const QJsonValue apps = top.value(u"apps"_s);
    if (!apps.isArray())
        return std::nullopt;

    Catalog catalog;
    std::optional<qint64> schema;
    if (readInteger(top.value(u"schema"_s), schema))
        catalog.schema = schema;
    const QJsonArray elements = apps.toArray();
    catalog.apps.reserve(elements.size());
    for (const QJsonValue &element : elements) {
        if (Lossy entry = Lossy::decode(element); entry.value)
            catalog.apps.append(std::move(*entry.value));
    }
    return catalog;
}
