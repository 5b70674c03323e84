#pragma once

#include <QByteArrayView>
#include <QFileDevice>
#include <QString>

#include <optional>

namespace FileWrite {

// Writes all of `bytes`, or throws FileError with the system's own reason ("No space left on
// device", "File too large"). A write that the disk cuts short reports no error of its own
// (Qt then says "Unknown error"); writing the rest once more gets the system's reason for it.
void writeAll(QFileDevice &file, QByteArrayView bytes);

// Writes out what Qt still buffers for `file`, or throws FileError with the system's reason.
void flush(QFileDevice &file);

// The system's reason for the last failure of `file`: its error string when Qt kept one, else
// the text of errno, else, for a write cut short without an error, the cause that can be seen
// (a full disk, the file-size limit).
[[nodiscard]] QString reason(const QFileDevice &file);

// Makes a write beyond the file-size limit (RLIMIT_FSIZE, "ulimit -f") fail with EFBIG, as a
// full disk fails with ENOSPC, instead of ending the process with SIGXFSZ. The programs' entries
// call it first; the tools they start inherit it.
void failWritesInsteadOfDying();

} // namespace FileWrite
