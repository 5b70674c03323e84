#pragma once

#include <QString>

// SHA-256 of the file at `path` as 64 lower-case hex digits, streamed in 1 MiB chunks.
// Throws FileError with the platform's text when the file cannot be opened or read. Blocks.
[[nodiscard]] QString sha256Hex(const QString &path);
