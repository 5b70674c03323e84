/*
 * Runs the window's start-up as a coroutine that waits on the injected clock and moves the phase
 * and the intro step forward between waits. appear() sets it going together with the first
 * refresh, which also names the account as the target for links. New links and each appearance
 * lead to runLinks(), where a single drain feeds the queue to the account. Activations of the
 * application refresh the catalog, limited by m_lastAuto. setSkipBoot() must come before appear()
 * to leave out the intro, since boot() reads its flag once, at its start.
 */
#include "window/contentcontroller.h"

#include "platform/starttask.h"
#include "window/windowlogging.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickWindow>

#include <exception>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

// With the catalog already loaded, the window settles 400 + 2000 + 450 + 1000 = 3850 ms after
// boot() begins; waiting for the catalog can add up to 30 x 100 ms.
constexpr auto kBeforeAssembly = 400ms;
constexpr auto kAssembly = 2000ms;
constexpr auto kCaption = 450ms;
constexpr auto kCatalogPoll = 100ms;
constexpr int kCatalogPolls = 30; // the intro waits at most 3 s for the first catalog
constexpr auto kHandOver = 1000ms;

} // namespace

// m_lastAuto starts at the present time, so an activation just after opening does not start a
// second refresh beside the first one. m_made copies it, which relies on m_lastAuto being declared
// earlier in the class.
ContentController::ContentController(
    Launcher &launcher, AccountModel &account, Clock &clock, PortalLinks &links, QObject *parent)
    : QObject(parent),
      m_launcher(launcher),
      m_account(account),
      m_clock(clock),
      m_links(links),
      m_lastAuto(clock.now()),
      m_made(m_lastAuto)
{
    connect(&m_launcher, &Launcher::operationsChanged, this, &ContentController::dotSpeedChanged);
    connect(&m_launcher, &Launcher::doneAtChanged, this, &ContentController::rippleAtChanged);
    connect(&m_links, &PortalLinks::arrived, this, &ContentController::runLinks);
    // Under a plain QCoreApplication the cast gives null, and there is no refresh on activation.
    if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                applicationActivated();
        });
    }
}

ContentController::~ContentController()
{
    // boot() may be in the middle of a wait; the token ends it instead of letting it run its full
    // time.
    m_life.cancel();
}

void ContentController::setSkipBoot(bool skip)
{
    if (skip != m_reduceMotion) {
        m_reduceMotion = skip;
        Q_EMIT reduceMotionChanged();
    }
    // Phases only move forward: once settled, the window stays settled.
    if (m_booted || m_phase != 0)
        return;
    // A later call with false cannot bring the intro back: the phase is then 2 and the check above
    // returns.
    m_skipBoot = skip;
    if (skip) {
        setIntroStep(kIntroDone);
        setPhase(2);
    }
}

double ContentController::dotSpeed() const
{
    if (m_phase == 0)
        return 2.4;
    return m_launcher.busy() ? 2.8 : 0.8;
}

QDateTime ContentController::rippleAt() const
{
    return m_launcher.doneAt().value_or(QDateTime());
}

void ContentController::setPhase(int phase)
{
    if (m_phase == phase)
        return;
    // Both derived values are read before m_phase changes, so that their signals go out only on a
    // real difference. From phase 0 to 1 with the intro done, the caption goes from shown to
    // hidden and is signalled; a main row already made by the first frame is not.
    const bool caption = captionShown();
    const bool made = mainRowMade();
    m_phase = phase;
    Q_EMIT phaseChanged();
    if (made != mainRowMade())
        Q_EMIT mainRowMadeChanged();
    Q_EMIT dotSpeedChanged();
    if (caption != captionShown())
        Q_EMIT captionShownChanged();
}

void ContentController::setIntroStep(int step)
{
    if (m_introStep == step)
        return;
    const bool caption = captionShown();
    m_introStep = step;
    Q_EMIT introStepChanged();
    if (caption != captionShown())
        Q_EMIT captionShownChanged();
}

void ContentController::appear()
{
    if (!m_appeared) {
        m_appeared = true;
        // A QCoro task runs at once up to its first suspension, so the link target is named by the
        // time runLinks() is called below.
        Tasks::start(firstRefresh(), u"The first refresh"_s, lcWindow);
        Tasks::start(m_account.start(), u"The account's launch work"_s, lcWindow);
        Tasks::start(boot(), u"The start-up sequence"_s, lcWindow);
    }
    runLinks();
}

void ContentController::watchFirstFrame(QQuickItem *content)
{
    if (!content)
        return;
    const auto follow = [this](QQuickWindow *window) {
        if (!window || m_firstFrameShown)
            return;
        // Queued: a threaded render loop announces its frames from the render thread.
        connect(
            window, &QQuickWindow::frameSwapped, this,
            [this] {
                // Content that changed windows before its first frame may have one such connection
                // for each window; the first frame to arrive counts.
                if (m_firstFrameShown)
                    return;
                const bool made = mainRowMade();
                m_firstFrameShown = true;
                if (!made)
                    Q_EMIT mainRowMadeChanged();
            },
            Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    };
    // The content may not be in a window yet: follow() then ignores the null, and windowChanged
    // brings the window later.
    follow(content->window());
    connect(content, &QQuickItem::windowChanged, this, follow);
}

QCoro::Task<> ContentController::firstRefresh()
{
    // Named before the first suspension, so that links queued before the window appeared are
    // handled by the drain of the appearance.
    m_links.setTargetOnce(&m_account);
    QCoro::Task<> refreshing = m_launcher.refresh();
    co_await std::move(refreshing);
}

QCoro::Task<> ContentController::pause(std::chrono::milliseconds duration)
{
    QCoro::Task<> sleeping = m_clock.sleep(duration, m_life);
    co_await std::move(sleeping);
}

QCoro::Task<> ContentController::boot()
{
    if (m_booted)
        co_return;
    // Set before the first wait, so that a second call returns even while the first is still
    // waiting.
    m_booted = true;
    if (m_skipBoot) {
        setIntroStep(kIntroDone);
        setPhase(2);
        // Emitted here and not by setSkipBoot(), so the offers wait until the sequence is started
        // even when the window opens settled.
        Q_EMIT offersDue();
        co_return;
    }
    // The controller may go while the sequence waits; the rest of it then has nothing to do.
    QPointer<ContentController> self(this);
    {
        QCoro::Task<> waiting = pause(kBeforeAssembly);
        co_await std::move(waiting);
    }
    if (!self)
        co_return;
    m_bootStart = m_clock.now();
    Q_EMIT bootStartChanged();
    {
        QCoro::Task<> waiting = pause(kAssembly);
        co_await std::move(waiting);
    }
    if (!self)
        co_return;
    setIntroStep(kIntroDone);
    {
        QCoro::Task<> waiting = pause(kCaption);
        co_await std::move(waiting);
    }
    // `self` is tested first because each pause may outlive the controller, and m_launcher is
    // reached through it. After the last poll the sequence goes on without a catalog, so a slow or
    // failed load cannot hold the window in the intro.
    for (int poll = 0; self && poll < kCatalogPolls && !m_launcher.loaded(); ++poll) {
        QCoro::Task<> waiting = pause(kCatalogPoll);
        co_await std::move(waiting);
    }
    if (!self)
        co_return;
    m_launcher.setDoneAt(m_clock.now());
    setPhase(1);
    {
        QCoro::Task<> waiting = pause(kHandOver);
        co_await std::move(waiting);
    }
    if (!self)
        co_return;
    setPhase(2);
    Q_EMIT offersDue();
}

void ContentController::runLinks()
{
    if (m_draining)
        return;
    Tasks::start(drainLinks(), u"Handling incoming links"_s, lcWindow);
}

QCoro::Task<> ContentController::drainLinks()
{
    QPointer<ContentController> self(this);
    m_draining = true;
    while (self) {
        // Read anew for each link, since handling the one before may have taken a while.
        AccountModel *const account = m_links.target();
        if (!account || m_links.pending().isEmpty())
            break;
        // The link leaves the queue before it is handled, so one that fails is logged and not
        // tried again, and the loop goes on to the next.
        const std::optional<PortalLink> link = m_links.takeFirst();
        if (!link)
            break;
        m_navigation.setTab(Tab::Account);
        m_navigation.setSelected(std::nullopt);
        try {
            QCoro::Task<> handling = account->handle(*link);
            co_await std::move(handling);
        } catch (const std::exception &failure) {
            qCWarning(lcWindow) << "Handling a link failed:" << failure.what();
        }
    }
    if (self)
        m_draining = false;
}

void ContentController::applicationActivated()
{
    if (m_launcher.busy() || !m_launcher.loaded())
        return;
    const QDateTime now = m_clock.now();
    // Exactly 120 s is still too soon. With the window made at 0 s, an activation at 100 s does
    // nothing, one at 130 s refreshes, and the next can do so only after 250 s.
    if (m_lastAuto.msecsTo(now) <= kActivationGap.count())
        return;
    // Moved before the refresh starts, so that another activation during the load does not start a
    // second one.
    m_lastAuto = now;
    Q_EMIT lastAutoChanged();
    Tasks::start(m_launcher.refresh(), u"The refresh on activation"_s, lcWindow);
}
