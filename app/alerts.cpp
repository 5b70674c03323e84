#include "app/alerts.h"

#include <QCoroFuture>

Alerts::Alerts(QObject *parent) : QObject(parent) { }

Alerts::~Alerts()
{
    for (Waiting &waiting : m_queue) {
        waiting.answer.addResult(-1);
        waiting.answer.finish();
    }
}

QString Alerts::informativeText() const
{
    return showing() ? m_queue.front().alert.informativeText : QString();
}

QStringList Alerts::buttons() const
{
    return showing() ? m_queue.front().alert.buttons : QStringList();
}

QCoro::Task<int> Alerts::ask(Alert alert)
{
    QPromise<int> promise;
    promise.start();
    QFuture<int> answered = promise.future();
    m_queue.push_back({ std::move(alert), std::move(promise) });
    if (m_queue.size() == 1)
        Q_EMIT currentChanged();
    // Nothing of `this` is touched after resuming: the object may be gone by then.
    const int button = co_await answered;
    co_return button;
}

void Alerts::answer(int button)
{
    if (!showing() || button < 0 || button >= m_queue.front().alert.buttons.size())
        return;
    Waiting answered = std::move(m_queue.front());
    m_queue.pop_front();
    Q_EMIT currentChanged();
    answered.answer.addResult(button);
    answered.answer.finish();
}
