#pragma once

#include "platform/activation.h"

#include <QByteArray>
#include <QList>
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <optional>

#include <sys/types.h>

// One running portal per user. A start first offers its links to the instance that is already
// running, over a local socket in a folder only this user can enter; only when nobody answers
// does it become that instance and listen. The check and the listen happen under a lock file,
// so two starts at once cannot both become the instance, and a socket left behind by a killed
// instance is taken over rather than believed.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    enum class Start {
        Primary,    // nobody answered: this process is the instance (call listen() next)
        HandedOver, // the running instance took the links: this process is done
        NotTaken,   // an instance is there but did not take the links (the reason is in `error`)
        Alone,      // there is no safe folder for the socket: run without one
    };

    // `folder` holds the socket and the lock; it is created 0700 when missing and refused when
    // it is not a folder of this user's that only this user can enter.
    explicit SingleInstance(QString folder = defaultFolder(), QObject *parent = nullptr);
    ~SingleInstance() override;

    // "$XDG_RUNTIME_DIR/tavuri-portal", or "<temporary folder>/tavuri-portal-<uid>" when
    // XDG_RUNTIME_DIR is unset or not absolute.
    [[nodiscard]] static QString defaultFolder();
    [[nodiscard]] QString socketPath() const;

    // Hands `links`, with the token this start was given, to the running instance. It waits for
    // the instance as long as the instance lives, however busy it is: a start that has the lock
    // (between its own check and its listen()) is waited for, and so is an instance slow to
    // answer. Primary leaves the lock held until listen(). The reason for NotTaken and Alone is
    // in `error`.
    [[nodiscard]] Start start(const QStringList &links, const Activation::Token &token, QString *error);
    // Listens on the socket, taking over one that nobody serves, then releases the lock. Needs
    // the application object.
    [[nodiscard]] bool listen(QString *error);

Q_SIGNALS:
    // Another start handed over its links (possibly none: it only asks to be shown), with the
    // token it was started with.
    void linksArrived(const QList<QUrl> &links, const Activation::Token &token);

private:
    void serve(QLocalSocket *socket);

    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer m_server;
};

// Who may hand links to the running instance: a process of the user the instance runs as, and
// nobody else, root included.
namespace InstancePeer {

// The peer of a connection as the system names it.
struct Credentials
{
    uid_t user = 0;
    gid_t group = 0;
    pid_t process = 0;
};

// The credentials of the process at the other end of a local socket; none when the system cannot
// tell.
[[nodiscard]] std::optional<Credentials> of(qintptr socketDescriptor);
// Whether a peer may talk to an instance run by `instanceUser`: only the same user, and never a
// peer the system could not name.
[[nodiscard]] bool allowed(const std::optional<Credentials> &peer, uid_t instanceUser);

} // namespace InstancePeer

// What travels on the socket: one line of JSON, {"links": ["tavuri-portal://signin", …]},
// with "xdgActivationToken" and "startupId" when the start has them, answered by one line:
// "ok" once taken, "too-long" for a message longer than maxSize, "too-many" for more than
// maxLinks links. Anything else is dropped without an answer.
namespace InstanceMessage {

inline constexpr qsizetype maxSize = qsizetype { 64 } * 1024;
inline constexpr qsizetype maxLinks = 64;
inline constexpr QByteArrayView accepted = "ok\n";
inline constexpr QByteArrayView tooLong = "too-long\n";
inline constexpr QByteArrayView tooMany = "too-many\n";

struct Message
{
    QList<QUrl> links;
    Activation::Token token;
};

[[nodiscard]] QByteArray encode(const QStringList &links, const Activation::Token &token = {});

// What a line holds: a message, one the instance refuses (too many links), or something that is
// not a message at all.
struct Decoded
{
    enum class Kind { Links, TooMany, Foreign };
    Kind kind = Kind::Foreign;
    Message message;
};
[[nodiscard]] Decoded decode(QByteArrayView line);

enum class Delivery { Delivered, Nobody, TooLong, TooMany, Silent };
// Connects to the socket at `socketPath`, sends `message` and waits for the answer for as long
// as the listener keeps the connection open: Nobody when no one listens there, TooLong and
// TooMany when the listener refused the message, Silent when it closed without an answer.
// Plain sockets: it runs before the application object exists.
[[nodiscard]] Delivery deliver(const QString &socketPath, QByteArrayView message);

} // namespace InstanceMessage
