#pragma once

#include <QByteArrayView>
#include <QFileDevice>
#include <QString>

namespace FileWrite {

// Writes all of `bytes`, or throws FileError with the system's own reason ("No space left on
// device", "File too large"). A write that the disk cuts short reports no error of its own
// (Qt then says "Unknown error"); writing the rest once more gets the system's reason for it.
void writeAll(QFileDevice &file, QByteArrayView bytes);

// The system's reason for the last failure of `file`: its error string when Qt kept one, else
// the text of errno.
[[nodiscard]] QString reason(const QFileDevice &file);

} // namespace FileWrite
