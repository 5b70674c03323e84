#pragma once

#include <QString>

namespace Standin {

// While the empty file `path` exists, waits (at most an hour), holding no lock. Meanwhile the file
// "`path`.waiting" says that a call waits there, so a test knows the moment to act.
void holdWhile(const QString &path);

} // namespace Standin
