#pragma once

#include <QJsonArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

// What the window benchmarks share: a world of their own for the windows they start, and the
// served window content (tavuri-tour --serve) driven over its standard input.
namespace BenchWindow {

// VmHWM of the process in MiB.
[[nodiscard]] double peakMiB(qint64 pid);
[[nodiscard]] double median(QList<double> values);

// A home, a demo system root and a copy of the demo site, served by tavuri-devserver.
class World
{
public:
    World();
    ~World();

    World(const World &) = delete;
    World &operator=(const World &) = delete;

    // Lays out the home, the system root and the site; false, saying why, when it cannot.
    [[nodiscard]] bool prepare();
    // Adds a plug-in ("bench", "Bench Plugin") inside a disk image padded to `sizeMiB`.
    [[nodiscard]] bool addLargePlugin(int sizeMiB);
    // Changes the site's catalog entries.
    [[nodiscard]] bool editCatalog(const std::function<void(QJsonArray &apps)> &edit);
    // Starts the web service on the site, with these options of its own.
    [[nodiscard]] bool serve(const QStringList &options = {});

    // The environment of a window: its own home, X on the display, the software back-end.
    [[nodiscard]] QProcessEnvironment environment() const;
    [[nodiscard]] QString bin(const QString &name) const { return m_bin + u'/' + name; }
    // Forgets what the last window cached and downloaded, so that every start is a first start.
    void resetHome() const;
    // The options that point a window at this world.
    [[nodiscard]] QStringList windowOptions() const;

    QString home, root, base;

private:
    bool fail(const QString &why);
    bool makeImage(const QString &image, int sizeMiB);

    QTemporaryDir m_dir;
    QString m_bin;
    QString m_site;
    QProcess m_server;
};

// The window content shown by tavuri-tour --serve, one command a line (see tools/tour/serve.cpp).
class Served
{
public:
    explicit Served(const World &world, const QStringList &options = {});
    ~Served();

    Served(const Served &) = delete;
    Served &operator=(const Served &) = delete;

    // Whether it drew its first frame.
    [[nodiscard]] bool ready() const { return m_ready; }
    [[nodiscard]] qint64 pid() const { return m_process.processId(); }
    // One line of its answers (pages it opened in the browser passed over), or "" after `ms`.
    [[nodiscard]] QString answer(int ms);
    // Sends one line now: nothing else runs this program's event loop while it measures.
    void send(const QByteArray &line);
    // Sends a command and checks that its answer begins with `expected`, saying so on stderr.
    [[nodiscard]] bool command(const QByteArray &line, const QString &expected, int ms = 10000);

private:
    QProcess m_process;
    bool m_ready = false;
};

// The body of a window benchmark's main(): runs `body` with the program's arguments inside a
// QCoreApplication; a program without an X display or a session bus is first started again
// under xvfb-run and dbus-run-session. Returns the exit code.
int runBench(int argc, char **argv, const std::function<int(const QStringList &arguments)> &body);

} // namespace BenchWindow
