#include "platform/clock.h"

#include <QCoroSignal>
#include <QTimer>

struct CancelToken::State
{
    bool cancelled = false;
    std::unique_ptr<CancelNotifier> notifier = std::make_unique<CancelNotifier>();
};

CancelToken::CancelToken() : m_state(std::make_shared<State>()) {}

void CancelToken::cancel() const
{
    if (m_state->cancelled)
        return;
    m_state->cancelled = true;
    Q_EMIT m_state->notifier->cancelled();
}

bool CancelToken::isCancelled() const
{
    return m_state->cancelled;
}

QObject *CancelToken::notifier() const
{
    return m_state->notifier.get();
}

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

QCoro::Task<> SystemClock::sleep(std::chrono::milliseconds duration, CancelToken token)
{
    if (token.isCancelled())
        co_return;
    QTimer timer;
    timer.setSingleShot(true);
    // Cancelling fires the timer early, so one signal ends the wait either way.
    QObject::connect(static_cast<CancelNotifier *>(token.notifier()), &CancelNotifier::cancelled, &timer,
                     [&timer] { timer.start(0); });
    timer.start(duration);
    co_await qCoro(&timer, &QTimer::timeout);
}

SystemClock &SystemClock::instance()
{
    static SystemClock clock;
    return clock;
}
