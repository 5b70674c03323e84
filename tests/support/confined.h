#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// tavuri-portal-cli run with one of its folders on a full disk, or under a file-size limit.
//
// The full disk is a small tmpfs mounted over the folder in a private mount namespace of the
// run alone (a user namespace that maps the user to itself, so the run keeps its own identity);
// the folder's contents are copied in first and copied back out when the run ends, so that the
// test sees what the run left there.
namespace Confined {

struct Disk
{
    QString folder;          // mounted over; empty: no mount
    qint64 size = 256 << 10; // bytes the tmpfs holds
    bool fill = true;        // fill it up before the run starts
    qint64 fileLimit = -1;   // RLIMIT_FSIZE for the run, in bytes; -1: none
};

// Why a private mount cannot be made here; empty when it can.
[[nodiscard]] QString mountProblem();

// Starts `program` with `arguments` confined by `disk`.
void start(QProcess &process, const Disk &disk, const QString &program, const QStringList &arguments);

} // namespace Confined
