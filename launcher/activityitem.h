#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QUuid>

#include <optional>

// One line of the activity log.
struct ActivityItem
{
    Q_GADGET
    Q_PROPERTY(QString id READ idText)
    Q_PROPERTY(QDateTime date MEMBER date)
    Q_PROPERTY(QString text MEMBER text)

public:
    QUuid id;
    QDateTime date;
    QString text;

    // The canonical text form: 36 characters, upper-case hexadecimal with hyphens.
    [[nodiscard]] QString idText() const;

    friend bool operator==(const ActivityItem &, const ActivityItem &) = default;
};

Q_DECLARE_METATYPE(ActivityItem)

// The log's stored form: under "activity" in the user defaults, the JSON encoding of the whole
// list, newest first, each entry {"id": UUID text, "date": seconds since 2001-01-01 UTC, "text"}.
namespace ActivityStore {

inline constexpr qsizetype maxEntries = 60;

[[nodiscard]] QByteArray encode(const QList<ActivityItem> &items);
// Nothing unless the whole list decodes: one malformed entry spoils it.
[[nodiscard]] std::optional<QList<ActivityItem>> decode(const QByteArray &json);

// The stored list; empty when the key is missing, holds something other than data, or does not decode.
[[nodiscard]] QList<ActivityItem> load();
void save(const QList<ActivityItem> &items);
void clear();

} // namespace ActivityStore
