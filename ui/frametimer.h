#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <memory>

class QSocketNotifier;

// A repeating timer whose period is kept in nanoseconds, on a fixed schedule: each timeout comes
// one period after the last one was due, however late that one was handled. Redraws that may
// come at most so often (30 a second: every 33.3 ms) then come exactly that often; a QTimer
// counts whole milliseconds and, when its interval is set, starts counting again from then.
// On Linux a timerfd wakes the event loop on time; elsewhere the period is rounded up to whole
// milliseconds.
class FrameTimer : public QObject
{
    Q_OBJECT
public:
    explicit FrameTimer(QObject *parent = nullptr);
    ~FrameTimer() override;

    // Starts again: the first timeout one period from now.
    void start(std::chrono::nanoseconds period);
    // While running, keeps the schedule: the next timeout one new period after the last one due.
    void setPeriod(std::chrono::nanoseconds period);
    void stop();
    [[nodiscard]] bool isActive() const { return m_active; }
    [[nodiscard]] std::chrono::nanoseconds period() const { return m_period; }

Q_SIGNALS:
    void timeout();

private:
    void arm(std::chrono::nanoseconds first);
    void expired();

    std::chrono::nanoseconds m_period { 0 };
    std::chrono::steady_clock::time_point m_lastDue;
    bool m_active = false;
    int m_fd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QTimer m_fallback;
};
