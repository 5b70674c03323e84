#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <deque>

// One modal question with two or more buttons.
struct Alert
{
    QString message;         // the bold first line
    QString informativeText; // the explanation below it; may hold line feeds
    QStringList buttons;     // titles, in the order they are read
    int defaultButton = 0;   // the button Enter picks, drawn as the main call to action
    int cancelButton = -1;   // the button Escape picks; -1 when Escape does nothing
};

// The application's alerts, shown one after another in the order they were asked for, by a
// sheet in the window (AlertSheet.qml) that binds to the current one. A caller awaits ask();
// the sheet reports the button the user chose through answer().
class Alerts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the application makes the one Alerts object")
    Q_PROPERTY(bool showing READ showing NOTIFY currentChanged)
    Q_PROPERTY(QString message READ message NOTIFY currentChanged)
    Q_PROPERTY(QString informativeText READ informativeText NOTIFY currentChanged)
    Q_PROPERTY(QStringList buttons READ buttons NOTIFY currentChanged)
    Q_PROPERTY(int defaultButton READ defaultButton NOTIFY currentChanged)
    Q_PROPERTY(int cancelButton READ cancelButton NOTIFY currentChanged)
public:
    explicit Alerts(QObject *parent = nullptr);
    // Alerts still waiting end with the answer -1 (never answered).
    ~Alerts() override;

    // Queues the alert and resumes with the index of the button chosen once it has been shown
    // and answered; -1 when it was never answered because this object went away first.
    [[nodiscard]] QCoro::Task<int> ask(Alert alert);

    // The answer to the alert showing now: `button` indexes its buttons. Anything else, or a
    // call while nothing shows, is ignored.
    Q_INVOKABLE void answer(int button);

    // The alert showing now; all empty (and -1) while none shows.
    [[nodiscard]] bool showing() const { return !m_queue.empty(); }
    [[nodiscard]] QString message() const { return showing() ? m_queue.front().alert.message : QString(); }
    [[nodiscard]] QString informativeText() const;
    [[nodiscard]] QStringList buttons() const;
    [[nodiscard]] int defaultButton() const { return showing() ? m_queue.front().alert.defaultButton : -1; }
    [[nodiscard]] int cancelButton() const { return showing() ? m_queue.front().alert.cancelButton : -1; }

Q_SIGNALS:
    // Another alert shows, or the last one went away.
    void currentChanged();

private:
    struct Waiting
    {
        Alert alert;
        QPromise<int> answer;
    };
    std::deque<Waiting> m_queue; // the front one shows
};
