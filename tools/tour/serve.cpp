// The serving mode: the real window content on the platform's display, driven from outside
// (a screen reader over the accessibility bus, a benchmark over standard input). It prints
// "ready" once the first frame is on screen, then takes one command a line:
//   press NAME        presses the button (or page tab) of that accessible name, as a screen
//                     reader would
//   wait NAME         waits (up to a minute) until a control or text of that accessible name
//                     shows: "found" or "timeout"
//   open PAGE         presses the page's tab and, once a frame shows the page with its first
//                     row, prints "shown MS" (the milliseconds from the press)
//   scroll SECONDS    scrolls the Products page's list from its top to its bottom, evenly over
//                     that time, and prints the frame intervals as install does: "frames …"
//   install ID        installs a product and, when it has ended, prints the frame intervals
//                     seen meanwhile: "frames COUNT max MS p99 MS p50 MS over 35 ms: STAGE N, …"
//                     and "done ERROR|ok"
//   minimise, show    minimises the window, shows it again
//   rss               prints "rss KIB hwm KIB" of this process
// With --no-keyring the account starts with nothing saved (signed out) instead of asking the
// desktop's keyring.
//   quit              (or the end of input) ends
// Pages opened in the browser are printed as "open URL" instead.
#include "serve.h"

#include "accessiblecontrols.h"
#include "contentwindow.h"

#include "account/keychain.h"
#include "platform/settings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QPointer>
#include <QQuickItem>
#include <QSocketNotifier>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <unistd.h>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

void say(const QString &line)
{
    std::printf("%s\n", qUtf8Printable(line));
    std::fflush(stdout);
}

QString statusLine()
{
    QFile file(u"/proc/self/status"_s);
    if (!file.open(QIODevice::ReadOnly))
        return u"rss unknown"_s;
    QString rss, hwm;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() >= 2 && parts.first() == "VmRSS:")
            rss = QString::fromLatin1(parts.at(1));
        if (parts.size() >= 2 && parts.first() == "VmHWM:")
            hwm = QString::fromLatin1(parts.at(1));
    }
    return u"rss %1 hwm %2"_s.arg(rss, hwm);
}

// Frame intervals of the window while one install runs (or a list scrolls), and the stages
// during which the intervals longer than a frame at 30 a second ended.
class FrameRecorder
{
public:
    FrameRecorder(QQuickWindow &window, std::function<QString()> stage) : m_stage(std::move(stage))
    {
        QObject::connect(
            &window, &QQuickWindow::frameSwapped, &window,
            [this] {
                if (!m_recording)
                    return;
                const qint64 now = m_clock.nsecsElapsed();
                if (m_last >= 0) {
                    const double interval = double(now - m_last) / 1e6;
                    m_intervals.append(interval);
                    if (interval > kSlowMs)
                        m_slowStages[m_stage()] += 1;
                }
                m_last = now;
            },
            Qt::DirectConnection);
        m_clock.start();
    }

    void start()
    {
        m_intervals.clear();
        m_slowStages.clear();
        m_last = -1;
        m_recording = true;
    }

    QString stop()
    {
        m_recording = false;
        QList<double> sorted = m_intervals;
        std::sort(sorted.begin(), sorted.end());
        if (sorted.isEmpty())
            return u"frames 0"_s;
        const auto at = [&](double q) {
            return sorted.at(std::min<qsizetype>(sorted.size() - 1, qsizetype(double(sorted.size()) * q)));
        };
        QStringList slow;
        for (auto stage = m_slowStages.cbegin(); stage != m_slowStages.cend(); ++stage)
            slow.append(u"%1 %2"_s.arg(stage.key().isEmpty() ? u"(none)"_s : stage.key()).arg(stage.value()));
        return u"frames %1 max %2 p99 %3 p50 %4 over %5 ms: %6"_s.arg(sorted.size())
            .arg(sorted.last(), 0, 'f', 1)
            .arg(at(0.99), 0, 'f', 1)
            .arg(at(0.5), 0, 'f', 1)
            .arg(kSlowMs)
            .arg(slow.isEmpty() ? u"none"_s : slow.join(u", "_s));
    }

private:
    static constexpr int kSlowMs = 35;
    std::function<QString()> m_stage;
    QMap<QString, int> m_slowStages;
    QElapsedTimer m_clock;
    QList<double> m_intervals;
    qint64 m_last = -1;
    bool m_recording = false;
};

// No keyring: nothing was saved, nothing is kept; the account starts signed out.
class NothingSaved final : public KeychainStore
{
public:
    [[nodiscard]] Loaded load() override { return Loaded::none(); }
    [[nodiscard]] bool save(const QByteArray &) override { return false; }
    void remove() override { }
};

// Every control or text of the window with that accessible name, whatever its role.
bool showsName(QWindow &window, const QString &name)
{
    for (const QAccessible::Role role : { QAccessible::Button, QAccessible::PageTab, QAccessible::StaticText,
             QAccessible::Heading, QAccessible::Pane, QAccessible::List, QAccessible::Dialog }) {
        if (AccessibleControls::find(window, role, name))
            return true;
    }
    return false;
}

// The page shown now, when it is the one of that object name, with its list's first row made.
bool pageShown(QQuickView &view, const QString &page)
{
    const QList<QQuickItem *> pages = view.rootObject()->findChildren<QQuickItem *>(page);
    for (QQuickItem *item : pages) {
        if (!item->isVisible() || !item->isEnabled())
            continue;
        auto *list = item->findChild<QQuickItem *>(u"productsScroll"_s);
        if (!list)
            return true;
        auto *rows = list->property("view").value<QQuickItem *>();
        return rows && rows->property("count").toInt() > 0
            && !rows->property("contentItem").value<QQuickItem *>()->childItems().isEmpty();
    }
    return false;
}

} // namespace

int serve(QStringList arguments)
{
    QString settingsError;
    const Settings settings = Settings::load(arguments, &settingsError);
    if (!settingsError.isEmpty()) {
        std::fprintf(stderr, "tavuri-tour: %s\n", qUtf8Printable(settingsError));
        return 2;
    }
    Settings::setCurrent(settings);
    const bool reduceMotion
        = arguments.contains(u"--reduce-motion"_s) || qEnvironmentVariable("TAVURI_REDUCE_MOTION") == u"1"_s;

    NothingSaved nothingSaved;
    const bool noKeyring = arguments.contains(u"--no-keyring"_s);
    ContentWindow window({ .skipBoot = reduceMotion, .keychain = noKeyring ? &nothingSaved : nullptr });
    window.account().setOpener([](const QUrl &url) { say(u"open "_s + url.toString()); });
    QString error;
    if (!window.load(&error)) {
        std::fprintf(stderr, "tavuri-tour: %s\n", qUtf8Printable(error));
        return 1;
    }
    QQuickView &view = window.view();
    QString pendingInstall;
    Launcher &launcher = window.launcher();
    FrameRecorder frames(view, [&] { return launcher.ops().value(pendingInstall).stage; });
    QObject::connect(
        &view, &QQuickWindow::frameSwapped, &view, [] { say(u"ready"_s); }, Qt::SingleShotConnection);
    view.show();

    QObject::connect(&launcher, &Launcher::operationsChanged, &view, [&] {
        if (pendingInstall.isEmpty() || launcher.busy())
            return;
        say(frames.stop());
        say(u"done "_s + launcher.errors().value(pendingInstall, u"ok"_s));
        pendingInstall.clear();
    });

    // "open": the page asked for, and when.
    QString openedPage;
    QElapsedTimer openedAt;
    QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&] {
        if (openedPage.isEmpty() || !pageShown(view, openedPage))
            return;
        say(u"shown %1"_s.arg(double(openedAt.nsecsElapsed()) / 1e6, 0, 'f', 0));
        openedPage.clear();
    });

    // "scroll": the list, and when it started. It moves a little every 16 ms, as a flick would,
    // so every frame meanwhile shows it somewhere else; the last frame shows its end.
    QTimer scrollStep;
    scrollStep.setInterval(16);
    QElapsedTimer scrolledFor;
    double scrollSeconds = 0;
    double scrolledFrom = 0;
    QPointer<QQuickItem> scrolled;
    QObject::connect(&scrollStep, &QTimer::timeout, &view, [&] {
        const double progress = std::min(1.0, double(scrolledFor.elapsed()) / 1000.0 / scrollSeconds);
        if (scrolled) {
            // The content's height is an estimate that grows as rows are made: read afresh each step.
            const auto number = [&](const char *name) {
                return scrolled->property(name).toDouble();
            };
            const double top = number("originY") - number("topMargin");
            const double range = std::max(
                0.0, number("contentHeight") + number("topMargin") + number("bottomMargin") - number("height"));
            scrolled->setProperty("contentY", top + progress * range);
        }
        if (progress < 1 && scrolled)
            return;
        scrollStep.stop();
        if (scrolled)
            QMetaObject::invokeMethod(scrolled, "positionViewAtEnd");
        const bool moved = scrolled && scrolled->property("contentY").toDouble() != scrolledFrom;
        QObject::connect(
            &view, &QQuickWindow::frameSwapped, &view,
            [&, moved] {
                const QString figures = frames.stop();
                say(moved ? figures : u"frames 0 (the list fits its view)"_s);
            },
            Qt::SingleShotConnection);
        view.update();
    });

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray buffer;
    QObject::connect(&input, &QSocketNotifier::activated, &view, [&] {
        char chunk[256];
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n <= 0) {
            QCoreApplication::quit();
            return;
        }
        buffer.append(chunk, int(n));
        while (buffer.contains('\n')) {
            const qsizetype end = buffer.indexOf('\n');
            const QString line = QString::fromUtf8(buffer.left(end)).trimmed();
            buffer.remove(0, end + 1);
            const QString verb = line.section(u' ', 0, 0);
            const QString rest = line.section(u' ', 1);
            if (verb == u"press"_s) {
                QAccessibleInterface *control = AccessibleControls::find(view, QAccessible::Button, rest);
                if (!control)
                    control = AccessibleControls::find(view, QAccessible::PageTab, rest);
                say(AccessibleControls::press(control) ? u"pressed"_s : u"no such control: "_s + rest);
            } else if (verb == u"install"_s) {
                pendingInstall = rest;
                frames.start();
                launcher.startInstall(rest);
                if (!launcher.busy()) {
                    say(frames.stop());
                    say(u"done not started"_s);
                    pendingInstall.clear();
                }
            } else if (verb == u"wait"_s) {
                say(QTest::qWaitFor([&] { return showsName(view, rest); }, 60000) ? u"found"_s : u"timeout"_s);
            } else if (verb == u"open"_s) {
                QAccessibleInterface *tab = AccessibleControls::find(view, QAccessible::PageTab, rest);
                openedPage = rest.toLower() + u"Page"_s;
                openedAt.start();
                if (!AccessibleControls::press(tab)) {
                    openedPage.clear();
                    say(u"no such page: "_s + rest);
                }
            } else if (verb == u"scroll"_s) {
                auto *list = view.rootObject()->findChild<QQuickItem *>(u"productsScroll"_s);
                scrolled = list ? list->property("view").value<QQuickItem *>() : nullptr;
                scrollSeconds = std::max(1.0, rest.toDouble());
                if (!scrolled) {
                    say(u"frames 0"_s);
                } else {
                    scrolledFrom = scrolled->property("contentY").toDouble();
                    frames.start();
                    scrolledFor.start();
                    scrollStep.start();
                }
            } else if (verb == u"minimise"_s) {
                view.showMinimized();
            } else if (verb == u"show"_s) {
                view.showNormal();
            } else if (verb == u"rss"_s) {
                say(statusLine());
            } else if (verb == u"dump"_s) {
                say(AccessibleControls::dump(view));
            } else if (verb == u"quit"_s) {
                QCoreApplication::quit();
            }
        }
    });
    return QCoreApplication::exec();
}
