#pragma once

#include "account/accountmodel.h"
#include "account/portallink.h"
#include "launcher/launcher.h"
#include "platform/clock.h"
#include "window/navigation.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QQuickItem>
#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include <chrono>

// The rules of the window content: the models it shows, where the window is (its Navigation),
// the start-up sequence and its phases, the automatic refresh on activation and the hand-over of
// incoming links. The window's creator
// makes it (the models and the clock outlive it) and hands it to ContentView as `controller`.
//
// Start-up phases: 0 the intro (the wordmark assembles in the middle), 1 the hand-over (it flies
// into the sidebar while the main row fades in), 2 settled. Every wait runs on the injected
// clock, so tests run the sequence in virtual time.
class ContentController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the window's creator")
    Q_PROPERTY(Launcher *launcher READ launcher CONSTANT)
    Q_PROPERTY(AccountModel *account READ account CONSTANT)
    Q_PROPERTY(Navigation *navigation READ navigation CONSTANT)
    Q_PROPERTY(int phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(int introStep READ introStep NOTIFY introStepChanged)
    // When the wordmark began assembling; invalid while absent (and for good with reduce motion).
    Q_PROPERTY(QDateTime bootStart READ bootStart NOTIFY bootStartChanged)
    Q_PROPERTY(QDateTime lastAuto READ lastAuto NOTIFY lastAutoChanged)
    // What the layers show in the current phase.
    Q_PROPERTY(bool splashShown READ splashShown NOTIFY phaseChanged)
    Q_PROPERTY(bool mainRowShown READ mainRowShown NOTIFY phaseChanged)
    // Whether the main row exists: from the start when the window opens settled, else once the
    // first frame (the splash alone) is on screen, so that nothing hidden delays it.
    Q_PROPERTY(bool mainRowMade READ mainRowMade NOTIFY mainRowMadeChanged)
    Q_PROPERTY(bool sidebarWordmarkVisible READ sidebarWordmarkVisible NOTIFY phaseChanged)
    Q_PROPERTY(bool wordmarkFlown READ wordmarkFlown NOTIFY phaseChanged)
    Q_PROPERTY(bool captionShown READ captionShown NOTIFY captionShownChanged)
    // The dot field: its speed, and the ripple's start (launcher.doneAt; invalid while absent).
    Q_PROPERTY(double dotSpeed READ dotSpeed NOTIFY dotSpeedChanged)
    Q_PROPERTY(QDateTime rippleAt READ rippleAt NOTIFY rippleAtChanged)
    // The user asks for reduced motion, now (it follows the desktop's setting while the window runs).
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY reduceMotionChanged)
    // The one moment the dot field shows while motion is reduced (it then stands still);
    // invalid otherwise, when it follows the clock.
    Q_PROPERTY(QDateTime dotFrameTime READ dotFrameTime NOTIFY reduceMotionChanged)

public:
    ContentController(Launcher &launcher, AccountModel &account, Clock &clock,
        PortalLinks &links = PortalLinks::process(), QObject *parent = nullptr);
    ~ContentController() override;

    [[nodiscard]] Launcher *launcher() const { return &m_launcher; }
    [[nodiscard]] AccountModel *account() const { return &m_account; }
    [[nodiscard]] Navigation *navigation() { return &m_navigation; }

    // Reduce motion: the window opens settled, with no intro. Set before the content is shown:
    // the controller is then in phase 2 already, so the view made after it animates nothing in.
    // Once the start-up sequence has begun, or the window is settled, it changes only
    // reduceMotion, which stops what moves on its own (the spinners) and the transitions.
    void setSkipBoot(bool skip);
    [[nodiscard]] bool reduceMotion() const { return m_reduceMotion; }
    [[nodiscard]] QDateTime dotFrameTime() const { return m_reduceMotion ? m_made : QDateTime(); }
    [[nodiscard]] bool skipBoot() const { return m_skipBoot; }

    [[nodiscard]] int phase() const { return m_phase; }
    [[nodiscard]] int introStep() const { return m_introStep; }
    [[nodiscard]] QDateTime bootStart() const { return m_bootStart; }
    [[nodiscard]] QDateTime lastAuto() const { return m_lastAuto; }
    [[nodiscard]] bool splashShown() const { return m_phase <= 1; }
    [[nodiscard]] bool mainRowShown() const { return m_phase >= 1; }
    [[nodiscard]] bool mainRowMade() const { return m_phase >= 1 || m_firstFrameShown; }
    [[nodiscard]] bool sidebarWordmarkVisible() const { return m_phase > 0; }
    [[nodiscard]] bool wordmarkFlown() const { return m_phase >= 1; }
    [[nodiscard]] bool captionShown() const { return m_phase == 0 && m_introStep >= kIntroDone; }
    [[nodiscard]] double dotSpeed() const;
    [[nodiscard]] QDateTime rippleAt() const;

    // The content appeared: the first time, starts the three start-up tasks (naming the link
    // target and refreshing the catalog; the account's launch work; the start-up sequence); every
    // time, hands queued links to the account model.
    Q_INVOKABLE void appear();
    // Follows the window that shows `content`, for its first frame.
    Q_INVOKABLE void watchFirstFrame(QQuickItem *content);
    // The start-up sequence, once per window; later calls return at once.
    QCoro::Task<> boot();
    // Hands the queued links to the account model, one at a time, oldest first, while a target
    // is named: for each, the Account page comes forward with no product open, then the account
    // follows the link. A drain already running picks up links that arrive meanwhile.
    Q_INVOKABLE void runLinks();
    // The application became active: refreshes the catalog when more than 120 s have passed
    // since the last such refresh (or since the window was made), nothing runs and the first
    // load is done. Only this moves lastAuto.
    Q_INVOKABLE void applicationActivated();

    static constexpr int kIntroDone = 12;
    static constexpr std::chrono::milliseconds kActivationGap { 120'000 };

Q_SIGNALS:
    // The start-up sequence has settled (phase 2): the old-copy and old-download offers run now,
    // in that order, once per window.
    void offersDue();
    void phaseChanged();
    void mainRowMadeChanged();
    void introStepChanged();
    void bootStartChanged();
    void lastAutoChanged();
    void captionShownChanged();
    void dotSpeedChanged();
    void rippleAtChanged();
    void reduceMotionChanged();

private:
    QCoro::Task<> firstRefresh();
    QCoro::Task<> drainLinks();
    // A wait of the start-up sequence: ends early, without complaint, when the window goes.
    QCoro::Task<> pause(std::chrono::milliseconds duration);
    void setPhase(int phase);
    void setIntroStep(int step);

    Launcher &m_launcher;
    AccountModel &m_account;
    Clock &m_clock;
    PortalLinks &m_links;
    Navigation m_navigation;
    bool m_skipBoot = false;
    bool m_reduceMotion = false;
    bool m_appeared = false;
    bool m_booted = false;
    bool m_draining = false;
    bool m_firstFrameShown = false;
    int m_phase = 0;
    int m_introStep = 0;
    QDateTime m_bootStart;
    QDateTime m_lastAuto;
    QDateTime m_made;   // when the controller was made
    CancelToken m_life; // cancelled when the controller goes: its waits end at once
};
