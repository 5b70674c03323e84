#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

// Application bundles as laid out here: "<Name>.app/Contents/Info.plist" describes the bundle,
// "<Name>.app/Contents/MacOS/<CFBundleExecutable>" is its program.
namespace Bundle {

// "<bundle>/Contents/Info.plist", read; nothing when it is missing or not a property list, or
// when `bundlePath` is empty.
[[nodiscard]] std::optional<QVariantMap> info(const QString &bundlePath);
// The text under `key` in the bundle's Info.plist; nothing when the key is missing or not text.
[[nodiscard]] std::optional<QString> string(const QString &bundlePath, const QString &key);

// The "*.app" folder whose "Contents/MacOS/" folder holds the file at `filePath` (at any depth
// below it), as a clean absolute path; empty when the file lies in no such folder.
[[nodiscard]] QString containing(const QString &filePath);
// The bundle the running program was started from, found from the program's own file;
// empty when it does not run from a bundle.
[[nodiscard]] QString mainBundle();

// The bundle's program, "<bundle>/Contents/MacOS/<CFBundleExecutable>"; empty when the key is
// missing or is not a plain file name.
[[nodiscard]] QString executable(const QString &bundlePath);

} // namespace Bundle
