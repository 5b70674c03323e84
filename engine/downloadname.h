#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// The file name a download from `url` is saved under: the URL's last path segment, decoded.
// The URL is outside input, so a name that could lead anywhere but a file in the destination
// folder is refused: empty, "." or "..", or holding "/", "\" or a NUL.
[[nodiscard]] std::optional<QString> downloadName(const QUrl &url);

// The name a browser gives the n-th copy of a download: `name` for 0, else "Stem (n).ext"
// ("Tavuri-Portal-1.4.0 (1).dmg"), the form the old-download clean-up recognises.
[[nodiscard]] QString numberedName(const QString &name, int n);

// Moves `file` into `folder` under `name`, or under the first numbered name that nothing holds
// yet; never replaces anything. Both must be on one file system. Returns the new path; throws
// FileError with the system's reason.
[[nodiscard]] QString moveToFreeName(const QString &file, const QString &folder, const QString &name);
