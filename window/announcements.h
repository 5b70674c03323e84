#pragma once

#include "account/accountmodel.h"
#include "launcher/launcher.h"
#include "window/navigation.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// What the window says out loud for a screen reader, each outcome once and in the words the
// window shows: an install's or an update's outcome (its message, or its error), the end of
// "Update all" (the Updates page's subtitle then), the page shown after a change of page, the
// sign-in code (read out letter by letter, in its groups), signing in and out, and the account
// card that says something went wrong. The window shows each as an accessible notification.
class Announcements : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Launcher *launcher READ launcher WRITE setLauncher NOTIFY launcherChanged)
    Q_PROPERTY(AccountModel *account READ account WRITE setAccount NOTIFY accountChanged)
    // Where the window is: a change of page is said.
    Q_PROPERTY(Navigation *navigation READ navigation WRITE setNavigation NOTIFY navigationChanged)

public:
    explicit Announcements(QObject *parent = nullptr);

    [[nodiscard]] Launcher *launcher() const { return m_launcher; }
    void setLauncher(Launcher *launcher);
    [[nodiscard]] AccountModel *account() const { return m_account; }
    void setAccount(AccountModel *account);
    [[nodiscard]] Navigation *navigation() const { return m_navigation; }
    void setNavigation(Navigation *navigation);

    // A sign-in code as a screen reader should read it: each character apart, the groups apart:
    // "WDJB-MJHT" is "W D J B, M J H T".
    [[nodiscard]] static QString spokenCode(const QString &code);
    // A page as announced when it comes forward: its title and its subtitle.
    [[nodiscard]] static QString pageText(Tab tab, const QString &subtitle);

Q_SIGNALS:
    void launcherChanged();
    void accountChanged();
    void navigationChanged();
    // Say this, once.
    void announce(const QString &text);

private:
    // The entries of `now` that are new or changed since `before`, said in key order; `before`
    // becomes `now`.
    void sayChanged(QMap<QString, QString> &before, const QMap<QString, QString> &now);
    void operationsChanged();
    void runEnded();
    void tabChanged();
    void flowChanged();
    void signedInChanged();
    [[nodiscard]] QString subtitle(Tab tab) const;

    QPointer<Launcher> m_launcher;
    QPointer<AccountModel> m_account;
    QPointer<Navigation> m_navigation;
    QMap<QString, QString> m_messages;
    QMap<QString, QString> m_errors;
    // The products of the operations that ran back to back, without an idle moment between
    // them: more than one is "Update all".
    QSet<QString> m_run;
    QTimer m_idleCheck;
    AccountFlow::Case m_flow = AccountFlow::Idle;
    QString m_code;
    bool m_signedIn = false;
    bool m_signingIn = false; // a code was shown since the last sign-in
};
