#pragma once

#include <QString>

// SHA-256 of the file at `path` as 64 lower-case hex digits, streamed in 1 MiB chunks.
// Throws FileError with the platform's text when the file cannot be opened or read. Blocks.
[[nodiscard]] QString sha256Hex(const QString &path);

// Whether the file at `path` has the SHA-256 `expected` (hex digits, either case). An empty
// `expected` matches no file, so a download the catalog gives no checksum for is never
// trusted; the caller's work folder holds what did not match until it goes. Throws like
// sha256Hex. Blocks.
[[nodiscard]] bool matchesSha256(const QString &path, const QString &expected);
