#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QUuid>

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
