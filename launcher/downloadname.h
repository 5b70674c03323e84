#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// The file name a download from `url` is saved under: the URL's last path segment, decoded.
// The URL is outside input, so a name that could lead anywhere but a file in the destination
// folder is refused: empty, "." or "..", or holding "/", "\" or a NUL.
[[nodiscard]] std::optional<QString> downloadName(const QUrl &url);
