#include "app/singleinstance.h"

#include "app/logging.h"
#include "platform/paths.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A client that has not sent its line by then is dropped, so a stuck one cannot pile up.
constexpr int kClientTimeoutMs = 3000;

// Creates the folder 0700 when missing; false when it is not a real folder of this user's, or
// others could enter it and it cannot be closed to them.
bool ensurePrivateFolder(const QString &folder, QString *error)
{
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        *error = u"cannot create %1: %2"_s.arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    struct stat info
    { };
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        *error = u"%1 is not a folder"_s.arg(folder);
        return false;
    }
    if (info.st_uid != ::geteuid()) {
        *error = u"%1 belongs to another user"_s.arg(folder);
        return false;
    }
    if ((info.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0) {
        *error = u"%1 is open to other users"_s.arg(folder);
        return false;
    }
    return true;
}

// Closes a descriptor when it goes out of scope.
struct Descriptor
{
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Waits until `fd` is ready for `events`, however long that takes; false when it cannot wait.
bool waitFor(int fd, short events)
{
    for (;;) {
        pollfd entry { fd, events, 0 };
        const int ready = ::poll(&entry, 1, -1);
        if (ready > 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}

} // namespace

namespace InstancePeer {

std::optional<Credentials> of(qintptr socketDescriptor)
{
    ucred peer {};
    socklen_t size = sizeof(peer);
    if (::getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0
        || size != sizeof(peer))
        return std::nullopt;
    return Credentials { .user = peer.uid, .group = peer.gid, .process = peer.pid };
}

bool allowed(const std::optional<Credentials> &peer, uid_t instanceUser)
{
    return peer && peer->user == instanceUser;
}

} // namespace InstancePeer

namespace InstanceMessage {

QByteArray encode(const QStringList &links, const Activation::Token &token)
{
    QJsonObject message { { u"links"_s, QJsonArray::fromStringList(links) } };
    if (!token.xdgActivationToken.isEmpty())
        message.insert(u"xdgActivationToken"_s, token.xdgActivationToken);
    if (!token.startupId.isEmpty())
        message.insert(u"startupId"_s, token.startupId);
    return QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n';
}

Decoded decode(QByteArrayView line)
{
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(line.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return {};
    const QJsonObject object = document.object();
    const QJsonValue links = object.value(u"links"_s);
    const QJsonValue xdgToken = object.value(u"xdgActivationToken"_s);
    const QJsonValue startupId = object.value(u"startupId"_s);
    if (!links.isArray() || !(xdgToken.isUndefined() || xdgToken.isString())
        || !(startupId.isUndefined() || startupId.isString()))
        return {};
    Decoded decoded { Decoded::Kind::Links, { {}, { xdgToken.toString(), startupId.toString() } } };
    for (const QJsonValue link : links.toArray()) {
        if (!link.isString())
            return {};
        decoded.message.links.append(QUrl(link.toString()));
    }
    if (decoded.message.links.size() > maxLinks)
        return { Decoded::Kind::TooMany, {} };
    return decoded;
}

Delivery deliver(const QString &socketPath, QByteArrayView message)
{
    const QByteArray path = QFile::encodeName(socketPath);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // An empty or over-long path could name the abstract namespace or be cut short.
    if (path.isEmpty() || path.front() != '/' || static_cast<size_t>(path.size()) >= sizeof(address.sun_path))
        return Delivery::Nobody;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));

    const Descriptor socket { ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0) };
    if (socket.fd < 0 || ::connect(socket.fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0)
        return Delivery::Nobody;
    ::fcntl(socket.fd, F_SETFL, ::fcntl(socket.fd, F_GETFL) | O_NONBLOCK);

    // No deadline: an instance that is busy (making its window on a loaded machine, say) takes
    // the links when it can. One that ends meanwhile closes the connection, which ends the wait.
    for (qsizetype sent = 0; sent < message.size();) {
        if (!waitFor(socket.fd, POLLOUT))
            return Delivery::Silent;
        const ssize_t n
            = ::send(socket.fd, message.data() + sent, static_cast<size_t>(message.size() - sent), MSG_NOSIGNAL);
        if (n < 0 && (errno == EPIPE || errno == ECONNRESET))
            break; // it stopped reading: its answer says why
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return Delivery::Silent;
        if (n > 0)
            sent += n;
    }
    QByteArray answer;
    while (!answer.contains('\n') && answer.size() < 64) {
        if (!waitFor(socket.fd, POLLIN))
            return Delivery::Silent;
        char chunk[64];
        const ssize_t n = ::read(socket.fd, chunk, sizeof(chunk));
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR))
            break;
        if (n > 0)
            answer.append(chunk, n);
    }
    if (answer == accepted)
        return Delivery::Delivered;
    if (answer == tooLong)
        return Delivery::TooLong;
    if (answer == tooMany)
        return Delivery::TooMany;
    return Delivery::Silent;
}

} // namespace InstanceMessage

SingleInstance::SingleInstance(QString folder, QObject *parent) : QObject(parent), m_folder(std::move(folder))
{
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server.nextPendingConnection())
            serve(socket);
    });
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.startsWith(u'/'))
        return runtime + u"/tavuri-portal"_s;
    return Paths::tempDir() + u"/tavuri-portal-"_s + QString::number(::geteuid());
}

QString SingleInstance::socketPath() const
{
    return m_folder + u"/instance.socket"_s;
}

SingleInstance::Start SingleInstance::start(const QStringList &links, const Activation::Token &token, QString *error)
{
    using InstanceMessage::Delivery;
    if (!ensurePrivateFolder(m_folder, error))
        return Start::Alone;
    const QByteArray message = InstanceMessage::encode(links, token);
    const auto answer = [&](Delivery delivery) {
        switch (delivery) {
        case Delivery::Delivered: return Start::HandedOver;
        case Delivery::TooLong:
            *error = (links.size() == 1 ? u"the running Tavuri Portal refused the link as too long: "_s
                                        : u"the running Tavuri Portal refused the links as too long: "_s)
                + u"it takes at most %1 KiB of links from one start"_s.arg(InstanceMessage::maxSize / 1024);
            break;
        case Delivery::TooMany:
            *error = u"the running Tavuri Portal refused the links: %1 arrived at once, and it takes at most %2 "
                     "from one start"_s.arg(links.size())
                         .arg(InstanceMessage::maxLinks);
            break;
        case Delivery::Silent:
        case Delivery::Nobody: *error = u"the running Tavuri Portal ended before it took the links"_s; break;
        }
        return Start::NotTaken;
    };

    // QLockFile records the application's name with its process id, and believes a held lock only
    // while that process still runs a program of that name. Before the application object exists
    // the name is empty, which no running program matches: every lock would look stale and two
    // starts at once could both become the instance. Name it after our own program.
    if (QCoreApplication::applicationName().isEmpty())
        QCoreApplication::setApplicationName(QFileInfo(u"/proc/self/exe"_s).canonicalFilePath().section(u'/', -1));
    // An instance that ends while it holds the links (killed, say) leaves the start to try once
    // more: by then the next instance, or this start itself, takes them.
    for (int attempt = 0;; ++attempt) {
        // Most second starts find the instance listening and need no lock.
        if (const Delivery delivery = InstanceMessage::deliver(socketPath(), message); delivery != Delivery::Nobody) {
            if (delivery == Delivery::Silent && attempt == 0)
                continue;
            return answer(delivery);
        }
        m_lock = std::make_unique<QLockFile>(m_folder + u"/instance.lock"_s);
        // The lock is held from a start's check until its window is up and listening, which takes
        // as long as it takes on a loaded machine: it counts for as long as its holder lives,
        // never by its age.
        m_lock->setStaleLockTime(0);
        if (!m_lock->tryLock(-1)) {
            *error = u"the lock %1 could not be taken (error %2)"_s.arg(m_lock->fileName()).arg(m_lock->error());
            m_lock.reset();
            return Start::NotTaken;
        }
        // Whoever held the lock before may have become the instance meanwhile.
        const Delivery delivery = InstanceMessage::deliver(socketPath(), message);
        if (delivery == Delivery::Nobody)
            return Start::Primary;
        m_lock.reset();
        if (delivery == Delivery::Silent && attempt == 0)
            continue;
        return answer(delivery);
    }
}

bool SingleInstance::listen(QString *error)
{
    // A socket file nobody serves was left by an instance that ended without cleaning up.
    QLocalServer::removeServer(socketPath());
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    const bool listening = m_server.listen(socketPath());
    if (!listening)
        *error = m_server.errorString();
    m_lock.reset();
    return listening;
}

void SingleInstance::serve(QLocalSocket *socket)
{
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    const std::optional<InstancePeer::Credentials> peer = InstancePeer::of(socket->socketDescriptor());
    if (!InstancePeer::allowed(peer, ::geteuid())) {
        if (peer)
            qCWarning(lcApp) << "refused a connection from another user, uid" << peer->user;
        else
            qCWarning(lcApp) << "refused a connection whose user the system could not tell";
        socket->abort();
        socket->deleteLater();
        return;
    }
    QTimer::singleShot(kClientTimeoutMs, socket, [socket] { socket->abort(); });
    struct Received
    {
        QByteArray data;
        bool done = false;
    };
    auto received = std::make_shared<Received>();
    // A refusal is answered, and what the client still sends is read and dropped, so that its
    // sending ends and it reads the answer; the time-out above ends a client that goes on.
    const auto refuse = [socket](QByteArrayView why) {
        socket->write(why.data(), why.size());
    };
    connect(socket, &QLocalSocket::readyRead, socket, [this, socket, received, refuse] {
        if (received->done) {
            (void)socket->readAll();
            return;
        }
        QByteArray *buffer = &received->data;
        buffer->append(socket->read(InstanceMessage::maxSize + 1 - buffer->size()));
        const qsizetype end = buffer->indexOf('\n');
        if (end < 0) {
            if (buffer->size() > InstanceMessage::maxSize) {
                received->done = true;
                qCWarning(lcApp) << "refused a message on the instance socket longer than" << InstanceMessage::maxSize
                                 << "bytes";
                refuse(InstanceMessage::tooLong);
                (void)socket->readAll();
            }
            return;
        }
        received->done = true;
        const InstanceMessage::Decoded decoded = InstanceMessage::decode(QByteArrayView(*buffer).first(end));
        switch (decoded.kind) {
        case InstanceMessage::Decoded::Kind::Foreign:
            qCWarning(lcApp) << "ignored a message on the instance socket that is not a list of links";
            socket->abort();
            return;
        case InstanceMessage::Decoded::Kind::TooMany:
            qCWarning(lcApp) << "refused more than" << InstanceMessage::maxLinks << "links from another start";
            refuse(InstanceMessage::tooMany);
            return;
        case InstanceMessage::Decoded::Kind::Links: break;
        }
        socket->write(InstanceMessage::accepted.data(), InstanceMessage::accepted.size());
        socket->disconnectFromServer();
        qCDebug(lcApp) << "links from another start:" << decoded.message.links;
        Q_EMIT linksArrived(decoded.message.links, decoded.message.token);
    });
}
