#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <optional>

// A small reader of XML property lists (the format of a bundle's Contents/Info.plist).
// Values arrive as QVariant: <string> as QString, <integer> as qint64, <real> as double,
// <true/>/<false/> as bool, <date> as QDateTime, <data> as QByteArray, <array> as QVariantList
// and <dict> as QVariantMap.
namespace Plist {

// The top-level dictionary of the list in `xml`; nothing when the text is not a well-formed
// property list whose top-level value is a dictionary.
[[nodiscard]] std::optional<QVariantMap> parse(const QByteArray &xml);
// parse() of the file at `path`; nothing when it cannot be read either.
[[nodiscard]] std::optional<QVariantMap> read(const QString &path);

} // namespace Plist
