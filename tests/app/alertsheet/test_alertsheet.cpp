// The alert sheet as QML, keyed and clicked, over the application's real Alerts.
#include "app/alerts.h"
#include "tests/support/quick/quicktestsetup.h"

#include <QQmlEngine>
#include <QtQuickTest>

using namespace Qt::Literals::StringLiterals;

// Asks the sheet's Alerts the way the application does and records the answers in order.
class AlertFixture : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *alerts READ alerts CONSTANT)
    Q_PROPERTY(QVariantList answers READ answers NOTIFY answered)
public:
    using QObject::QObject;

    [[nodiscard]] QObject *alerts() { return &m_alerts; }
    [[nodiscard]] QVariantList answers() const { return m_answers; }

    Q_INVOKABLE void ask(
        const QString &message, const QString &text, const QStringList &buttons, int defaultButton, int cancelButton)
    {
        QCoro::Task<> asking = run(Alert { message, text, buttons, defaultButton, cancelButton });
        Q_UNUSED(asking);
    }
    Q_INVOKABLE void reset()
    {
        m_answers.clear();
        Q_EMIT answered();
    }

Q_SIGNALS:
    void answered();

private:
    QCoro::Task<> run(Alert alert)
    {
        QCoro::Task<int> asking = m_alerts.ask(std::move(alert));
        const int button = co_await std::move(asking);
        m_answers.append(button);
        Q_EMIT answered();
    }

    Alerts m_alerts;
    QVariantList m_answers;
};

class Setup : public QuickTestSetup
{
public:
    Setup() : QuickTestSetup(u"fixture"_s, [](QQmlEngine *engine) { return new AlertFixture(engine); }) { }
};

QUICK_TEST_MAIN_WITH_SETUP(alertsheet, Setup)

#include "test_alertsheet.moc"
