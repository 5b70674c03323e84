#pragma once

#include "launcher/launcher.h"
#include "platform/clock.h"
#include "window/keyedrows.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// What the Activity page shows of the log: its rows (newest first, failures marked, each with
// how long ago it happened, worked out whenever the log changes), the empty state and "Clear".
class ActivityPresenter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Launcher *launcher READ launcher WRITE setLauncher NOTIFY launcherChanged)
    // The rows of the page's list, {key, text, failure, when}, in the log's order; `key` is the
    // entry's id.
    Q_PROPERTY(KeyedRows *list READ list CONSTANT)
    Q_PROPERTY(bool empty READ empty NOTIFY rowsChanged)
    // The list as a screen reader announces it: "2 entries".
    Q_PROPERTY(QString description READ description NOTIFY rowsChanged)

public:
    // `clock` tells the rows' "now"; it must outlive the presenter.
    explicit ActivityPresenter(Clock &clock = SystemClock::instance(), QObject *parent = nullptr);
    explicit ActivityPresenter(QObject *parent) : ActivityPresenter(SystemClock::instance(), parent) { }

    [[nodiscard]] Launcher *launcher() const { return m_launcher; }
    void setLauncher(Launcher *launcher);

    [[nodiscard]] KeyedRows *list() { return &m_list; }
    [[nodiscard]] bool empty() const;
    [[nodiscard]] QString description() const;

    // How long before `now` the entry was made, with words such as "yesterday" where the
    // language has them.
    [[nodiscard]] static QString when(const QDateTime &date, const QDateTime &now);

    // Empties the log at once, without asking.
    Q_INVOKABLE void clear();

Q_SIGNALS:
    void launcherChanged();
    void rowsChanged();

private:
    // Works the rows out again, the relative dates with them.
    void update();

    Clock &m_clock;
    QPointer<Launcher> m_launcher;
    QMetaObject::Connection m_connection;
    KeyedRows m_list { { QByteArrayLiteral("key"), QByteArrayLiteral("text"), QByteArrayLiteral("failure"),
        QByteArrayLiteral("when") } };
};
