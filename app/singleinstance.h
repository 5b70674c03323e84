#pragma once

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
        NoAnswer,   // an instance is there but did not take the links in time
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

    // Hands `links` to the running instance, waiting at most `timeoutMs` for it to take them.
    // Primary leaves the lock held until listen(). The reason for NoAnswer and Alone is in `error`.
    [[nodiscard]] Start start(const QStringList &links, QString *error, int timeoutMs = 2000);
    // Listens on the socket, taking over one that nobody serves, then releases the lock. Needs
    // the application object.
    [[nodiscard]] bool listen(QString *error);

Q_SIGNALS:
    // Another start handed over its links (possibly none: it only asks to be shown).
    void linksArrived(const QList<QUrl> &links);

private:
    void serve(QLocalSocket *socket);

    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer m_server;
};

// What travels on the socket: one line of JSON, {"links": ["tavuri-portal://signin", …]},
// answered by "ok\n" once taken.
namespace InstanceMessage {

inline constexpr qsizetype maxSize = qsizetype { 64 } * 1024;
inline constexpr QByteArrayView accepted = "ok\n";

[[nodiscard]] QByteArray encode(const QStringList &links);
// The links of a message; nothing when it is not a list of links.
[[nodiscard]] std::optional<QList<QUrl>> decode(QByteArrayView line);

enum class Delivery { Delivered, Nobody, Silent };
// Connects to the socket at `socketPath`, sends `message` and waits at most `timeoutMs` for the
// answer: Nobody when no one listens there, Silent when the listener did not accept in time.
// Plain sockets: it runs before the application object exists.
[[nodiscard]] Delivery deliver(const QString &socketPath, QByteArrayView message, int timeoutMs);

} // namespace InstanceMessage
