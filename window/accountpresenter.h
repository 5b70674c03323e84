#pragma once

#include "account/accountmodel.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

// The account model's state as far as the Account page's choices depend on it.
struct AccountState
{
    AccountFlow flow;
    bool signedIn = false;
    bool hasInfo = false;
    bool checking = false;
    QString email;
    std::optional<QString> notice;
};

// What the Account page shows of the account model: the subtitle, which card the sign-in flow
// calls for and its texts and buttons, the resting cards (sign in, waiting for details, the
// Macs) and the links row. Every button's action goes through act().
class AccountPresenter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AccountModel *account READ account WRITE setAccount NOTIFY accountChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    // "resting", "working", "code" or "message".
    Q_PROPERTY(QString card READ card NOTIFY changed)
    Q_PROPERTY(QString cardLabel READ cardLabel NOTIFY changed)
    Q_PROPERTY(QString heading READ heading NOTIFY changed)
    // The message card's body, or the working card's line.
    Q_PROPERTY(QString body READ body NOTIFY changed)
    // The message card's buttons, [{title, primary, action, name}], in order; `name` is what a
    // screen reader calls it ("Cancel signing in").
    Q_PROPERTY(QVariantList buttons READ buttons NOTIFY changed)
    // The code card.
    Q_PROPERTY(QString codeText READ codeText NOTIFY changed)
    // The code as a screen reader reads it: "Code W D J B, M J H T".
    Q_PROPERTY(QString codeName READ codeName NOTIFY changed)
    Q_PROPERTY(QString waitingText READ waitingText NOTIFY changed)
    Q_PROPERTY(QString openDeviceTitle READ openDeviceTitle NOTIFY changed)
    // The resting content.
    Q_PROPERTY(bool showsSignIn READ showsSignIn NOTIFY changed)
    Q_PROPERTY(bool showsNotice READ showsNotice NOTIFY changed)
    Q_PROPERTY(QString notice READ notice NOTIFY changed)
    Q_PROPERTY(bool showsDetailsWait READ showsDetailsWait NOTIFY changed)
    Q_PROPERTY(bool showsMacs READ showsMacs NOTIFY changed)
    // [{id, name, lastSeen, removable}] in the order received.
    Q_PROPERTY(QVariantList macs READ macs NOTIFY changed)
    // The heading of that list: "Your computers" ("Your Macs" on a Mac).
    Q_PROPERTY(QString macsTitle READ macsTitle CONSTANT)
    Q_PROPERTY(QString removeTitle READ removeTitle NOTIFY changed)
    Q_PROPERTY(bool showsLinks READ showsLinks NOTIFY changed)
    Q_PROPERTY(QString checkTitle READ checkTitle NOTIFY changed)
    Q_PROPERTY(QString checkName READ checkName NOTIFY changed)

public:
    explicit AccountPresenter(QObject *parent = nullptr);

    [[nodiscard]] AccountModel *account() const { return m_account; }
    void setAccount(AccountModel *account);

    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] QString card() const;
    [[nodiscard]] QString cardLabel() const;
    [[nodiscard]] QString heading() const;
    [[nodiscard]] QString body() const;
    [[nodiscard]] QVariantList buttons() const;
    [[nodiscard]] QString codeText() const;
    [[nodiscard]] QString codeName() const;
    [[nodiscard]] QString waitingText() const;
    [[nodiscard]] QString openDeviceTitle() const;
    [[nodiscard]] bool showsSignIn() const;
    [[nodiscard]] bool showsNotice() const;
    [[nodiscard]] QString notice() const;
    [[nodiscard]] bool showsDetailsWait() const;
    [[nodiscard]] bool showsMacs() const;
    [[nodiscard]] QVariantList macs() const;
    [[nodiscard]] static QString macsTitle();
    [[nodiscard]] QString removeTitle() const;
    [[nodiscard]] bool showsLinks() const;
    [[nodiscard]] QString checkTitle() const;
    // "Check the account again", "Checking the account…": apart from the catalog's button.
    [[nodiscard]] QString checkName() const;

    // The same choices for a given state.
    [[nodiscard]] static QString subtitleFor(const AccountState &state);
    [[nodiscard]] static QString cardFor(const AccountState &state);
    [[nodiscard]] static QString cardLabelFor(const AccountState &state);
    [[nodiscard]] static QString headingFor(const AccountState &state);
    [[nodiscard]] static QString bodyFor(const AccountState &state);
    [[nodiscard]] static QVariantList buttonsFor(const AccountState &state);
    [[nodiscard]] static QString waitingTextFor(const AccountState &state);
    [[nodiscard]] static bool showsSignInFor(const AccountState &state);
    [[nodiscard]] static bool showsNoticeFor(const AccountState &state);
    [[nodiscard]] static bool showsDetailsWaitFor(const AccountState &state);
    [[nodiscard]] static bool showsMacsFor(const AccountState &state);
    [[nodiscard]] static bool showsLinksFor(const AccountState &state);
    [[nodiscard]] static QString checkTitleFor(const AccountState &state);
    [[nodiscard]] static QString checkNameFor(const AccountState &state);
    // The Macs' rows: every Mac but this one can be removed (on the site).
    [[nodiscard]] static QVariantList macRows(
        const QList<Mac> &macs, const std::function<QString(const Mac &)> &lastSeen);

    // The sign-in code as shown: every "-" a space.
    [[nodiscard]] static QString displayCode(const QString &code);

    // Runs a button's action: "startSignIn", "cancelFlow", "retryKeychain", "refresh",
    // "signOut", "signOutAnyway", "openDevice" (the confirmation page for the code as received),
    // "openAccount" (the account page on the site). Unknown names do nothing.
    Q_INVOKABLE void act(const QString &action);

Q_SIGNALS:
    void accountChanged();
    void changed();

private:
    [[nodiscard]] AccountState state() const;

    QPointer<AccountModel> m_account;
    QList<QMetaObject::Connection> m_connections;
};
