#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <optional>

class AccountModel;

// A link the browser hands back to the portal: "tavuri-portal://signin" asks it to sign in,
// "tavuri-portal://refresh" to fetch the account details again.
struct PortalLink
{
    enum class Kind {
        SignIn,
        Refresh,
    };

    Kind kind = Kind::SignIn;

    // The link a URL stands for: the scheme must be "tavuri-portal" and the host, in any letter
    // case, "signin" or "refresh"; path, query and fragment are not looked at.
    [[nodiscard]] static std::optional<PortalLink> fromUrl(const QUrl &url);

    friend bool operator==(const PortalLink &, const PortalLink &) = default;
};

// Links that have arrived and are not yet handled, oldest first, and the account model they act
// on.
// The process has one (process()); tests make their own. Main thread only.
class PortalLinks : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The process's one queue.
    [[nodiscard]] static PortalLinks &process();

    // Receives opened URLs: each one that is a link, in order, is queued and announced by
    // arrived(); the others are dropped silently.
    void receive(const QList<QUrl> &urls);

    [[nodiscard]] const QList<PortalLink> &pending() const { return m_pending; }
    // Removes and returns the oldest link; nothing when none is queued.
    std::optional<PortalLink> takeFirst();

    // Names the account model links act on, unless one is named already; a target stays for
    // the life of the queue (until its model is gone).
    void setTargetOnce(AccountModel *account);
    // The account model links act on; null while none is named or once it is gone.
    [[nodiscard]] AccountModel *target() const;

Q_SIGNALS:
    // Emitted once for every link appended to pending().
    void arrived();

private:
    QList<PortalLink> m_pending;
    QPointer<AccountModel> m_target;
};
