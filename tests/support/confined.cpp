/*
 * Prepares a child process between fork and exec so that the program meets a small or full disk,
 * or a file-size limit. start() works everything out in the parent and hands it to enter(), which
 * runs in the child. With a folder given, a shell script wraps the program to copy files in and
 * out. A failed setup step ends the child with code 125 and a line on standard error, which
 * mountProblem() uses to explain why mounting doesn't work.
 */
#include "confined.h"

#include <QDir>
#include <QFileInfo>

#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Copies the folder's own contents in (from where the namespace still sees them), fills the
// disk when asked, runs the program, and puts what is left back where the test sees it.
constexpr auto kScript = R"(dir=$1 outside=$2 fill=$3
shift 3
cp -a "$outside/." "$dir/" || exit 126
[ "$fill" = 1 ] && dd if=/dev/zero of="$dir/.filler" bs=4096 2>/dev/null
"$@"
code=$?
rm -f "$dir/.filler"
find "$outside" -mindepth 1 -delete && cp -a "$dir/." "$outside/" || exit 126
exit $code)";

// What the child does between fork and exec: system calls only, nothing allocated.
struct Plan
{
    QByteArray folder;  // empty: no mount
    QByteArray outside; // where the folder stays visible under the mount
    QByteArray options;
    QByteArray uidMap;
    QByteArray gidMap;
    qint64 fileLimit = -1;
};

// Leaves with _exit(), so that exit handlers and buffers inherited from the parent are not run or
// flushed in the child.
[[noreturn]] void die(const char *step)
{
    constexpr char prefix[] = "confined run: ";
    (void)!::write(2, prefix, sizeof prefix - 1);
    (void)!::write(2, step, std::strlen(step));
    (void)!::write(2, " failed\n", 8);
    ::_exit(125);
}

// Passes the text in a single write and counts a short write as failure, since the kernel takes an
// id map only as one whole write.
bool writeProc(const char *path, const char *text, size_t size)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text, size) == ssize_t(size);
    ::close(fd);
    return written;
}

void enter(const Plan &plan)
{
    // Applies with or without a mount, and is inherited through exec by the shell script and the
    // program it starts.
    if (plan.fileLimit >= 0) {
        const rlimit limit { rlim_t(plan.fileLimit), rlim_t(plan.fileLimit) };
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            die("setrlimit");
    }
    if (plan.folder.isEmpty())
        return;
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        die("unshare of a user and mount namespace");
    // Without privileges, the kernel accepts a gid_map only after setgroups has been denied, so
    // this has to come before it.
    constexpr char deny[] = "deny";
    if (!writeProc("/proc/self/setgroups", deny, sizeof deny - 1))
        die("setgroups");
    if (!writeProc("/proc/self/uid_map", plan.uidMap.constData(), size_t(plan.uidMap.size())))
        die("uid_map");
    if (!writeProc("/proc/self/gid_map", plan.gidMap.constData(), size_t(plan.gidMap.size())))
        die("gid_map");
    // Cuts mount propagation for the whole tree, so the two mounts below stay inside this
    // namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        die("making the mounts private");
    // Must come before the tmpfs: once that covers the folder, its real contents can be reached
    // only through this second path.
    if (::mount(plan.folder.constData(), plan.outside.constData(), nullptr, MS_BIND, nullptr) != 0)
        die("bind mount");
    if (::mount("tmpfs", plan.folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV, plan.options.constData()) != 0)
        die("tmpfs mount");
}

} // namespace

namespace Confined {

// Tries a real confined run of /bin/true and returns what it printed on failure. Both the probe
// folder and the ".outside" folder that start() makes beside it are removed afterwards.
QString mountProblem()
{
    const QString folder = QDir::tempPath() + u"/tavuri-confined-probe"_s;
    QDir().mkpath(folder);
    QProcess probe;
    start(probe, { .folder = folder }, u"/bin/true"_s, {});
    const bool finished = probe.waitForFinished(20000);
    const QString said = QString::fromLocal8Bit(probe.readAllStandardError()).trimmed();
    QDir(folder).removeRecursively();
    QDir(folder + u".outside"_s).removeRecursively();
    if (finished && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
        return {};
    return said.isEmpty() ? u"the probe did not finish"_s : said;
}

void start(QProcess &process, const Disk &disk, const QString &program, const QStringList &arguments)
{
    Plan plan;
    plan.fileLimit = disk.fileLimit;
    QStringList all = arguments;
    QString run = program;
    if (!disk.folder.isEmpty()) {
        const QString folder = QFileInfo(disk.folder).absoluteFilePath();
        const QString outside = folder + u".outside"_s;
        QDir().mkpath(outside);
        plan.folder = QFile::encodeName(folder);
        plan.outside = QFile::encodeName(outside);
        plan.options = "size=" + QByteArray::number(disk.size) + ",mode=0700";
        // Maps the single current id to itself: user 1000 gives "1000 1000 1".
        plan.uidMap = QByteArray::number(::getuid()) + ' ' + QByteArray::number(::getuid()) + " 1";
        plan.gidMap = QByteArray::number(::getgid()) + ' ' + QByteArray::number(::getgid()) + " 1";
        // After -c and the script, "confined" becomes $0, and folder, outside and the fill flag
        // become $1 to $3. The script shifts those three away, which leaves the program and its
        // arguments as "$@".
        all = QStringList {
            u"-c"_s, QString::fromUtf8(kScript), u"confined"_s, folder, outside, disk.fill ? u"1"_s : u"0"_s, program
        } + arguments;
        run = u"/bin/sh"_s;
    }
    // The plan is captured by value, because the process keeps the modifier after start() returns.
    process.setChildProcessModifier([plan] { enter(plan); });
    process.start(run, all);
}

} // namespace Confined
