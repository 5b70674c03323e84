#include "ui/frametimer.h"

#include <QSocketNotifier>

#ifdef Q_OS_LINUX
#include <sys/timerfd.h>
#include <unistd.h>
#endif

#include <cstdint>

using namespace std::chrono;

namespace {

#ifdef Q_OS_LINUX
timespec toTimespec(nanoseconds span)
{
    const auto whole = duration_cast<seconds>(span);
    return { static_cast<time_t>(whole.count()), static_cast<long>((span - whole).count()) };
}
#endif

} // namespace

FrameTimer::FrameTimer(QObject *parent) : QObject(parent)
{
#ifdef Q_OS_LINUX
    m_fd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_fd >= 0) {
        m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
        connect(m_notifier.get(), &QSocketNotifier::activated, this, &FrameTimer::expired);
        return;
    }
#endif
    m_fallback.setTimerType(Qt::PreciseTimer);
    m_fallback.setSingleShot(true);
    connect(&m_fallback, &QTimer::timeout, this, &FrameTimer::expired);
}

FrameTimer::~FrameTimer()
{
    m_notifier.reset();
#ifdef Q_OS_LINUX
    if (m_fd >= 0)
        ::close(m_fd);
#endif
}

void FrameTimer::start(nanoseconds period)
{
    m_period = period;
    m_lastDue = steady_clock::now();
    m_active = true;
    arm(period);
}

void FrameTimer::setPeriod(nanoseconds period)
{
    if (period == m_period)
        return;
    m_period = period;
    if (m_active)
        arm(std::max(nanoseconds(0), m_lastDue + period - steady_clock::now()));
}

void FrameTimer::stop()
{
    m_active = false;
    arm(nanoseconds(0));
}

void FrameTimer::arm(nanoseconds first)
{
    // A zero first expiry would disarm a timerfd; a due time already passed fires at once.
    if (m_active && first <= nanoseconds(0))
        first = nanoseconds(1);
#ifdef Q_OS_LINUX
    if (m_fd >= 0) {
        itimerspec timing {};
        if (m_active) {
            timing.it_value = toTimespec(first);
            timing.it_interval = toTimespec(m_period);
        }
        timerfd_settime(m_fd, 0, &timing, nullptr);
        return;
    }
#endif
    if (m_active)
        m_fallback.start(ceil<milliseconds>(first));
    else
        m_fallback.stop();
}

void FrameTimer::expired()
{
    std::uint64_t periods = 1;
#ifdef Q_OS_LINUX
    // The count of periods gone by: after a stall, one timeout stands for all of them.
    if (m_fd >= 0 && (::read(m_fd, &periods, sizeof periods) != sizeof periods || periods == 0))
        return;
#endif
    m_lastDue += m_period * static_cast<nanoseconds::rep>(periods);
    if (m_fd < 0 && m_active)
        m_fallback.start(ceil<milliseconds>(std::max(nanoseconds(0), m_lastDue + m_period - steady_clock::now())));
    if (m_active)
        Q_EMIT timeout();
}
