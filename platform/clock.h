#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <QCoroTask>

#include <chrono>
#include <memory>

// Tells the work a token belongs to that it was cancelled.
class CancelNotifier : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
Q_SIGNALS:
    void cancelled();
};

// Cooperative cancellation: a cheap, copyable handle to one shared flag. Whoever holds a copy
// may cancel; the work checks isCancelled() where its flow says, and sleeps end at once.
class CancelToken
{
public:
    CancelToken();

    void cancel() const;
    [[nodiscard]] bool isCancelled() const;
    // Emits cancelled() once, when cancel() is first called. It lives on the thread that made
    // the token; connect to it from that thread.
    [[nodiscard]] CancelNotifier *notifier() const;

    // Two tokens are equal when they are copies of one another.
    friend bool operator==(const CancelToken &a, const CancelToken &b) { return a.m_state == b.m_state; }

private:
    struct State;
    std::shared_ptr<State> m_state;
};

// Every reading of the current time and every sleep goes through a Clock, so that tests can run
// polling, expiry and refresh schedules in virtual time.
class Clock
{
public:
    virtual ~Clock() = default;

    [[nodiscard]] virtual QDateTime now() const = 0;
    // Suspends the calling coroutine for `duration`, or until `token` is cancelled (at once when
    // it already is). Durations beyond what a timer can express are slept in several steps.
    [[nodiscard]] virtual QCoro::Task<> sleep(std::chrono::milliseconds duration, CancelToken token = {}) = 0;
};

// Wall-clock time and real timers on the current thread's event loop.
class SystemClock final : public Clock
{
public:
    [[nodiscard]] QDateTime now() const override;
    [[nodiscard]] QCoro::Task<> sleep(std::chrono::milliseconds duration, CancelToken token = {}) override;

    // The process's one system clock.
    [[nodiscard]] static SystemClock &instance();
};
