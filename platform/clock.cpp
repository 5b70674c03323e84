#include "platform/clock.h"

#include <QCoroSignal>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace {

// Relays QTimer::timeout as a signal without arguments. The timer's own signal carries a private
// tag that a queued resumption passes on as a null reference, which is undefined behaviour.
class Alarm : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void rang();
};

} // namespace

struct CancelToken::State
{
    bool cancelled = false;
    std::unique_ptr<CancelNotifier> notifier = std::make_unique<CancelNotifier>();
};

CancelToken::CancelToken() : m_state(std::make_shared<State>()) { }

void CancelToken::cancel() const
{
    // Whoever reacts may drop the last other copy of the token; the state must outlive the signal.
    const std::shared_ptr<State> state = m_state;
    if (state->cancelled)
        return;
    state->cancelled = true;
    Q_EMIT state->notifier->cancelled();
}

bool CancelToken::isCancelled() const
{
    return m_state->cancelled;
}

CancelNotifier *CancelToken::notifier() const
{
    return m_state->notifier.get();
}

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTimeUtc();
}

QCoro::Task<> SystemClock::sleep(std::chrono::milliseconds duration, CancelToken token)
{
    // QTimer counts in int milliseconds; longer waits are made of several steps.
    constexpr std::chrono::milliseconds longestStep { std::numeric_limits<int>::max() };
    while (duration.count() > 0 && !token.isCancelled()) {
        const std::chrono::milliseconds step = std::min(duration, longestStep);
        QTimer timer;
        Alarm alarm;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &alarm, &Alarm::rang);
        // Cancelling fires the timer early, so one signal ends the wait either way.
        QObject::connect(token.notifier(), &CancelNotifier::cancelled, &timer, [&timer] { timer.start(0); });
        timer.start(step);
        auto rang = qCoro(&alarm, &Alarm::rang);
        co_await rang;
        duration -= step;
    }
}

SystemClock &SystemClock::instance()
{
    static SystemClock clock;
    return clock;
}

#include "clock.moc"
