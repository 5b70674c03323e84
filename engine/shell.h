#pragma once

#include <QString>
#include <QStringList>

#include <chrono>

struct ShellResult
{
    int code = 0;          // the exit status; -1 when the program could not be started or was killed by a signal
    QString output;        // standard output and standard error interleaved, as UTF-8; empty when not UTF-8
    bool timedOut = false; // the tool outran its time limit and was killed with everything it started
};

// How long a tool may run before it is stopped. A tool that hangs (an agent waiting on a dialog
// nobody sees, a disk image that never finishes attaching) would otherwise hold its caller, and
// every later caller, for ever.
struct ToolLimits
{
    std::chrono::milliseconds brief { std::chrono::seconds(60) };   // a list, an info, a detach
    std::chrono::milliseconds lengthy { std::chrono::minutes(10) }; // an install, a removal, an attach

    // The limits in force for the process: the defaults above, or TAVURI_TOOL_LIMITS
    // ("BRIEF,LENGTHY" in seconds, fractions allowed) when that is set, or what set() gave.
    [[nodiscard]] static ToolLimits current();
    // Replaces the limits for the rest of the process (tests shorten them).
    static void set(ToolLimits limits);
};

// "60 seconds", "10 minutes": a limit as a failure sentence names it.
[[nodiscard]] QString limitText(std::chrono::milliseconds limit);

// Runs the executable at `path` with `arguments` as given (no shell, no quoting), with both
// output streams on one pipe, and waits for it at most `limit`. A tool still running then is
// killed together with every process it started (it runs in a process group of its own), and
// the result says `timedOut` with code -1 and what it printed so far. When it cannot start,
// `code` is -1 and `output` the launch error's description. Blocks: call it from a background
// task, never on the main thread.
[[nodiscard]] ShellResult shell(const QString &path, const QStringList &arguments, std::chrono::milliseconds limit);
// The same with the brief limit.
[[nodiscard]] ShellResult shell(const QString &path, const QStringList &arguments);
