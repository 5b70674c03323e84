#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>

// The sign-in and sign-out steps, published as AccountModel::flow. Two values are equal when
// their cases and payloads are.
class AccountFlow
{
    Q_GADGET
    Q_PROPERTY(Case kind READ kind)
    Q_PROPERTY(QString name READ name)
    Q_PROPERTY(QString code READ code)
    Q_PROPERTY(bool retrying READ retrying)
    Q_PROPERTY(QString message READ message)
public:
    enum Case {
        Idle,            // nothing in progress
        Starting,        // asking the service for a code
        SigningIn,       // code shown, waiting for the browser (code, retrying)
        Problem,         // sign-in stopped (message)
        Closed,          // the service does not offer sign-in at present
        CodeExpired,     // the code ran out
        KeychainBlocked, // the keyring refused to read the saved sign-in
        SigningOut,      // the sign-out request runs
        SignOutFailed,   // the sign-out request did not reach the service
    };
    Q_ENUM(Case)

    AccountFlow() = default;

    [[nodiscard]] static AccountFlow idle() { return AccountFlow(Idle); }
    [[nodiscard]] static AccountFlow starting() { return AccountFlow(Starting); }
    [[nodiscard]] static AccountFlow signingIn(QString code, bool retrying);
    [[nodiscard]] static AccountFlow problem(QString message);
    [[nodiscard]] static AccountFlow closed() { return AccountFlow(Closed); }
    [[nodiscard]] static AccountFlow codeExpired() { return AccountFlow(CodeExpired); }
    [[nodiscard]] static AccountFlow keychainBlocked() { return AccountFlow(KeychainBlocked); }
    [[nodiscard]] static AccountFlow signingOut() { return AccountFlow(SigningOut); }
    [[nodiscard]] static AccountFlow signOutFailed() { return AccountFlow(SignOutFailed); }

    [[nodiscard]] Case kind() const { return m_case; }
    // The case's name as written in code: "idle", "signingIn", "codeExpired", …
    [[nodiscard]] QString name() const;
    [[nodiscard]] QString code() const { return m_code; }
    [[nodiscard]] bool retrying() const { return m_retrying; }
    [[nodiscard]] QString message() const { return m_message; }

    friend bool operator==(const AccountFlow &, const AccountFlow &) = default;

private:
    explicit AccountFlow(Case kind) : m_case(kind) { }

    Case m_case = Idle;
    QString m_code;
    bool m_retrying = false;
    QString m_message;
};

Q_DECLARE_METATYPE(AccountFlow)
