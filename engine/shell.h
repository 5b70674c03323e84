#pragma once

#include <QString>
#include <QStringList>

struct ShellResult
{
    int code = 0;   // the exit status; -1 when the program could not be started or was killed by a signal
    QString output; // standard output and standard error interleaved, as UTF-8; empty when not UTF-8
};

// Runs the executable at `path` with `arguments` as given (no shell, no quoting), with both
// output streams on one pipe, and waits for it without a time limit. When it cannot start,
// `code` is -1 and `output` the launch error's description. Blocks: call it from a
// background task, never on the main thread.
[[nodiscard]] ShellResult shell(const QString &path, const QStringList &arguments);
