#pragma once

#include "platform/clock.h"

#include <QDateTime>
#include <QList>
#include <QObject>

#include <chrono>
#include <functional>
#include <optional>

class VirtualSleeper;

// A clock in virtual time for tests: now() moves only when the test says, and sleeps end when
// virtual time reaches them (or when their token is cancelled). A woken task resumes from the
// event loop (QCoro delivers the wake-up queued), so run() waits for it to sleep again before
// moving time on; advance() alone only moves time and queues the wake-ups.
class VirtualClock final : public QObject, public Clock
{
    Q_OBJECT
public:
    explicit VirtualClock(
        QDateTime start = QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC), QObject *parent = nullptr);
    ~VirtualClock() override;

    [[nodiscard]] QDateTime now() const override { return m_now; }
    [[nodiscard]] QCoro::Task<> sleep(std::chrono::milliseconds duration, CancelToken token = {}) override;

    // Moves time forward by `by`, waking every sleeper whose time comes, in order.
    void advance(std::chrono::milliseconds by);
    // Virtual time since the clock was made.
    [[nodiscard]] std::chrono::milliseconds elapsed() const;
    // How many tasks sleep now, and when the next one wakes.
    [[nodiscard]] int sleepers() const { return static_cast<int>(m_sleepers.size()); }
    [[nodiscard]] std::optional<QDateTime> nextWake() const;

    // Lets up to `span` of virtual time pass while `asleep` tasks take part: each time that
    // many sleep (waiting in real time, up to `patience`, for the woken one to do its work
    // and sleep again), jumps to the next wake-up. Stops early, returning true, once `done`
    // holds; returns false when the tasks did not get back to sleep in time (and `done` does
    // not hold). Without `done`, returns true when the span has passed.
    bool run(std::chrono::milliseconds span, int asleep, const std::function<bool()> &done = {},
        std::chrono::milliseconds patience = std::chrono::seconds(5));
    // What else must hold before run() moves time on, such as "no request is in flight"; a
    // task that waits for the network or a thread is not asleep, but time must not pass it by.
    void setIdleCheck(std::function<bool()> idle) { m_idle = std::move(idle); }

private:
    void wake(VirtualSleeper *sleeper);

    QDateTime m_start;
    QDateTime m_now;
    quint64 m_order = 0;
    QList<VirtualSleeper *> m_sleepers;
    std::function<bool()> m_idle;
};
