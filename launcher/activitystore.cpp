#include "launcher/activityitem.h"

#include "platform/userdefaults.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr auto kKey = "activity";

// Dates are stored as seconds since the reference date 2001-01-01 00:00:00 UTC.
qint64 referenceMsecs()
{
    return QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
}

} // namespace

QString ActivityItem::idText() const
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

namespace ActivityStore {

QByteArray encode(const QList<ActivityItem> &items)
{
    const qint64 reference = referenceMsecs();
    QJsonArray array;
    for (const ActivityItem &item : items) {
        const double seconds = double(item.date.toMSecsSinceEpoch() - reference) / 1000.0;
        array.append(QJsonObject { { u"id"_s, item.idText() }, { u"date"_s, seconds }, { u"text"_s, item.text } });
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

std::optional<QList<ActivityItem>> decode(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    const qint64 reference = referenceMsecs();
    QList<ActivityItem> items;
    for (const QJsonValue &value : document.array()) {
        const QJsonObject entry = value.toObject();
        const QJsonValue id = entry.value(u"id"_s);
        const QJsonValue date = entry.value(u"date"_s);
        const QJsonValue text = entry.value(u"text"_s);
        if (!value.isObject() || !id.isString() || !date.isDouble() || !text.isString())
            return std::nullopt;
        const QUuid uuid = QUuid::fromString(id.toString());
        if (uuid.isNull() || id.toString().size() != 36)
            return std::nullopt;
        const qint64 msecs = reference + qRound64(date.toDouble() * 1000.0);
        items.append(
            ActivityItem { uuid, QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC).toLocalTime(), text.toString() });
    }
    return items;
}

QList<ActivityItem> load()
{
    const QVariant value = UserDefaults::open()->value(QString::fromLatin1(kKey));
    if (value.typeId() != QMetaType::QByteArray)
        return {};
    return decode(value.toByteArray()).value_or(QList<ActivityItem>());
}

void save(const QList<ActivityItem> &items)
{
    UserDefaults::open()->setValue(QString::fromLatin1(kKey), encode(items));
}

void clear()
{
    UserDefaults::open()->remove(QString::fromLatin1(kKey));
}

} // namespace ActivityStore
