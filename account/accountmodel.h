#pragma once

#include "account/accountflow.h"
#include "account/keychain.h"
#include "account/plusstore.h"
#include "account/portallink.h"
#include "account/records.h"
#include "account/site.h"
#include "platform/clock.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QUrl>
#include <QVariantList>

#include <optional>

// Whether this Mac is signed in to an account on the web service: the device sign-in confirmed
// in the browser, the restored sign-in at launch, the account details kept fresh, and
// sign-out. Lives on the main thread; every published value is written there. Keychain calls
// run in background tasks; network requests and sleeps suspend the calling task.

class AccountModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(AccountFlow flow READ flow NOTIFY flowChanged)
    // The flow's parts, for bindings that should not need the value type registered.
    Q_PROPERTY(QString flowName READ flowName NOTIFY flowChanged)
    Q_PROPERTY(QString flowCode READ flowCode NOTIFY flowChanged)
    Q_PROPERTY(bool flowRetrying READ flowRetrying NOTIFY flowChanged)
    Q_PROPERTY(QString flowMessage READ flowMessage NOTIFY flowChanged)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY signedInChanged)
    Q_PROPERTY(bool checking READ checking NOTIFY checkingChanged)
    Q_PROPERTY(bool offline READ offline NOTIFY offlineChanged)
    Q_PROPERTY(bool hasNotice READ hasNotice NOTIFY noticeChanged)
    Q_PROPERTY(QString notice READ noticeText NOTIFY noticeChanged)
    Q_PROPERTY(bool hasInfo READ hasInfo NOTIFY infoChanged)
    Q_PROPERTY(QString email READ email NOTIFY infoChanged)
    Q_PROPERTY(QVariantList macs READ macList NOTIFY infoChanged)
    Q_PROPERTY(QUrl verificationUrl READ verificationUrl NOTIFY verificationUrlChanged)

public:
    // Touches neither disk nor network. `keychain` and `clock` must outlive the model.
    AccountModel(KeychainStore &keychain, Clock &clock, QObject *parent = nullptr);
    ~AccountModel() override;

    // Where sign-in pages are opened; the desktop's browser unless replaced.
    void setOpener(Site::Opener opener);

    [[nodiscard]] const AccountFlow &flow() const { return m_flow; }
    [[nodiscard]] QString flowName() const { return m_flow.name(); }
    [[nodiscard]] QString flowCode() const { return m_flow.code(); }
    [[nodiscard]] bool flowRetrying() const { return m_flow.retrying(); }
    [[nodiscard]] QString flowMessage() const { return m_flow.message(); }
    [[nodiscard]] bool signedIn() const { return m_signedIn; }
    [[nodiscard]] bool checking() const { return m_checking; }
    [[nodiscard]] bool offline() const { return m_offline; }
    [[nodiscard]] const std::optional<QString> &notice() const { return m_notice; }
    [[nodiscard]] bool hasNotice() const { return m_notice.has_value(); }
    [[nodiscard]] QString noticeText() const { return m_notice.value_or(QString()); }
    [[nodiscard]] const std::optional<AccountInfo> &info() const { return m_info; }
    [[nodiscard]] bool hasInfo() const { return m_info.has_value(); }
    // The account's e-mail address, empty while no details are known.
    [[nodiscard]] QString email() const;
    // The account's Macs in the order received, empty while no details are known.
    [[nodiscard]] QList<Mac> macs() const;
    // The Macs for QML: maps of "id", "name" and "isThis".
    [[nodiscard]] QVariantList macList() const;
    // "This Mac", "Not seen yet", "Last seen just now" or "Last seen " and a relative time.
    [[nodiscard]] QString lastSeen(const Mac &mac) const;
    // The same for the entry of `macs` with that id; empty when there is none.
    [[nodiscard]] Q_INVOKABLE QString lastSeenOf(const QString &macId) const;
    // The confirmation page of the current sign-in, as opened in the browser.
    [[nodiscard]] QUrl verificationUrl() const { return m_verificationUrl; }
    // A sign-in task is running (from startSignIn until its flow rests and, after a
    // successful sign-in, the first refresh is done).
    [[nodiscard]] bool signInRunning() const { return m_signIn.has_value(); }

    // Launch work, once: watches for application activation, reads the state file and, when
    // it names a device, restores the sign-in from the keychain.
    QCoro::Task<> start();
    // Fetches the account details now; returns at once while another refresh runs.
    QCoro::Task<> refresh();
    // Signs out at the service, then here; stays signed in with SignOutFailed when the service
    // cannot be reached or answers 503.
    QCoro::Task<> signOut();
    // Signs out here only, with a notice.
    QCoro::Task<> signOutAnyway();
    // The application became active: refreshes when the last attempt is over 120 s old.
    QCoro::Task<> becameActive();
    // Follows a link from the browser (the window has brought the Account page forward):
    // refreshes when signed in, or, for a sign-in link while signed out, starts a sign-in unless
    // one is under way, the keychain is blocked or a sign-out runs.
    QCoro::Task<> handle(PortalLink link);

    // Opens a page of the service's site (Site.base + path, e.g. "/account") with the model's
    // opener, for the page's links.
    Q_INVOKABLE void openSite(const QString &path) const;

    // Begins a new sign-in (cancelling one in progress); returns at once.
    Q_INVOKABLE void startSignIn();
    // Abandons a sign-in in progress, or dismisses a resting flow; returns at once.
    Q_INVOKABLE void cancelFlow();
    // Reads the saved sign-in again after the keychain refused; returns at once.
    Q_INVOKABLE void retryKeychain();
    // The asynchronous operations, started as tasks of their own for buttons; return at once.
    Q_INVOKABLE void startRefresh();
    Q_INVOKABLE void startSignOut();
    Q_INVOKABLE void startSignOutAnyway();

Q_SIGNALS:
    void flowChanged();
    void signedInChanged();
    void checkingChanged();
    void offlineChanged();
    void noticeChanged();
    void infoChanged();
    void verificationUrlChanged();
    // The running sign-in task ended (signInRunning() is false again).
    void signInEnded();

private:
    QCoro::Task<> restoreSession();
    void startLoop();
    QCoro::Task<> refreshLoop(CancelToken token);
    QCoro::Task<> forget(std::optional<QString> notice);
    // Deletes the sign-in's keychain item in a background task (the keyring may block while it
    // asks the user to unlock it); the item is gone when the task ends. The caller checks that
    // the model still lives before going on.
    QCoro::Task<> removeSecret();
    [[nodiscard]] bool refreshDue() const;

    QCoro::Task<> signInTask(CancelToken token);
    QCoro::Task<> runSignIn(CancelToken token);
    QCoro::Task<> poll(DeviceStart start, CancelToken token);
    QCoro::Task<> finishSignIn(DeviceToken token);
    [[nodiscard]] static std::optional<QUrl> confirmationPage(const DeviceStart &start);

    void setFlow(AccountFlow flow);
    void setSignedIn(bool signedIn);
    void setChecking(bool checking);
    void setOffline(bool offline);
    void setNotice(std::optional<QString> notice);
    void setInfo(std::optional<AccountInfo> info);
    [[nodiscard]] double nowSeconds() const;
    // Empties the slot first, then cancels, so that the task ending meanwhile finds it empty.
    static void cancelTask(std::optional<CancelToken> &slot);

    KeychainStore &m_keychain;
    Clock &m_clock;
    Site::Opener m_opener;

    AccountFlow m_flow;
    std::optional<AccountInfo> m_info;
    bool m_signedIn = false;
    bool m_checking = false;
    bool m_offline = false;
    std::optional<QString> m_notice;
    QUrl m_verificationUrl;

    std::optional<QString> m_credential;
    std::optional<QString> m_deviceID;
    PlusStore m_store;
    std::optional<QDateTime> m_lastAttempt;
    std::optional<CancelToken> m_signIn; // the running sign-in task
    std::optional<CancelToken> m_loop;   // the running refresh loop
    QMetaObject::Connection m_observer;  // application activation
};
