#include "virtualclock.h"

#include <QCoroSignal>
#include <QTest>

#include <algorithm>

// One suspended sleep.
class VirtualSleeper : public QObject
{
    Q_OBJECT
public:
    QDateTime at;
    quint64 order = 0;
Q_SIGNALS:
    void woken();
};

VirtualClock::VirtualClock(QDateTime start, QObject *parent) : QObject(parent), m_start(start), m_now(start) { }

VirtualClock::~VirtualClock()
{
    qDeleteAll(m_sleepers);
}

QCoro::Task<> VirtualClock::sleep(std::chrono::milliseconds duration, CancelToken token)
{
    if (token.isCancelled())
        co_return;
    auto *sleeper = new VirtualSleeper;
    sleeper->at = m_now.addMSecs(duration.count());
    sleeper->order = m_order++;
    m_sleepers.append(sleeper);
    connect(token.notifier(), &CancelNotifier::cancelled, sleeper, [this, sleeper] { wake(sleeper); });
    auto woken = qCoro(sleeper, &VirtualSleeper::woken);
    co_await woken;
}

void VirtualClock::wake(VirtualSleeper *sleeper)
{
    if (!m_sleepers.removeOne(sleeper))
        return;
    // The woken task runs here, up to its next suspension.
    Q_EMIT sleeper->woken();
    sleeper->deleteLater();
}

std::optional<QDateTime> VirtualClock::nextWake() const
{
    const auto first = std::min_element(m_sleepers.begin(), m_sleepers.end(),
        [](VirtualSleeper *a, VirtualSleeper *b) { return a->at != b->at ? a->at < b->at : a->order < b->order; });
    if (first == m_sleepers.end())
        return std::nullopt;
    return (*first)->at;
}

void VirtualClock::advance(std::chrono::milliseconds by)
{
    const QDateTime end = m_now.addMSecs(by.count());
    while (true) {
        VirtualSleeper *next = nullptr;
        for (VirtualSleeper *sleeper : std::as_const(m_sleepers)) {
            if (sleeper->at <= end
                && (!next || sleeper->at < next->at || (sleeper->at == next->at && sleeper->order < next->order)))
                next = sleeper;
        }
        if (!next)
            break;
        m_now = std::max(m_now, next->at);
        wake(next);
    }
    m_now = end;
}

std::chrono::milliseconds VirtualClock::elapsed() const
{
    return std::chrono::milliseconds(m_start.msecsTo(m_now));
}

bool VirtualClock::run(
    std::chrono::milliseconds span, int asleep, const std::function<bool()> &done, std::chrono::milliseconds patience)
{
    const QDateTime end = m_now.addMSecs(span.count());
    while (true) {
        const bool settled
            = QTest::qWaitFor([&] { return (done && done()) || (sleepers() >= asleep && (!m_idle || m_idle())); },
                static_cast<int>(patience.count()));
        if (done && done())
            return true;
        if (!settled)
            return false;
        const std::optional<QDateTime> next = nextWake();
        if (!next || *next > end) {
            m_now = end;
            return !done;
        }
        advance(std::chrono::milliseconds(m_now.msecsTo(*next)));
    }
}

#include "virtualclock.moc"
