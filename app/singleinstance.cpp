#include "app/singleinstance.h"

#include "app/logging.h"
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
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

// The lock is held from the check until the window is up and listening, which can take a few
// seconds on a busy machine.
constexpr int kLockTimeoutMs = 10000;
// A client that has not sent its line by then is dropped, so a stuck one cannot pile up.
constexpr int kClientTimeoutMs = 3000;
constexpr qsizetype kMaxLinks = 64;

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

// Waits until `fd` is ready for `events` or the deadline passes.
bool waitFor(int fd, short events, const QDeadlineTimer &deadline)
{
    for (;;) {
        pollfd entry { fd, events, 0 };
        const int ready = ::poll(&entry, 1, static_cast<int>(deadline.remainingTime()));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

} // namespace

namespace InstanceMessage {

QByteArray encode(const QStringList &links)
{
    const QJsonObject message { { u"links"_s, QJsonArray::fromStringList(links) } };
    return QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<QList<QUrl>> decode(QByteArrayView line)
{
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(line.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonValue links = document.object().value(u"links"_s);
    if (!links.isArray() || links.toArray().size() > kMaxLinks)
        return std::nullopt;
    QList<QUrl> urls;
    for (const QJsonValue link : links.toArray()) {
        if (!link.isString())
            return std::nullopt;
        urls.append(QUrl(link.toString()));
    }
    return urls;
}

Delivery deliver(const QString &socketPath, QByteArrayView message, int timeoutMs)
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

    const QDeadlineTimer deadline(timeoutMs);
    for (qsizetype sent = 0; sent < message.size();) {
        if (!waitFor(socket.fd, POLLOUT, deadline))
            return Delivery::Silent;
        const ssize_t n
            = ::send(socket.fd, message.data() + sent, static_cast<size_t>(message.size() - sent), MSG_NOSIGNAL);
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return Delivery::Silent;
        if (n > 0)
            sent += n;
    }
    QByteArray answer;
    while (!answer.contains('\n') && answer.size() < 64) {
        if (!waitFor(socket.fd, POLLIN, deadline))
            return Delivery::Silent;
        char chunk[64];
        const ssize_t n = ::read(socket.fd, chunk, sizeof(chunk));
        if (n == 0)
            break;
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return Delivery::Silent;
        if (n > 0)
            answer.append(chunk, n);
    }
    return answer == accepted ? Delivery::Delivered : Delivery::Silent;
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

SingleInstance::Start SingleInstance::start(const QStringList &links, QString *error, int timeoutMs)
{
    using InstanceMessage::Delivery;
    if (!ensurePrivateFolder(m_folder, error))
        return Start::Alone;
    const QByteArray message = InstanceMessage::encode(links);
    const auto answer = [&](Delivery delivery) {
        if (delivery == Delivery::Silent)
            *error = u"the running Tavuri Portal did not answer"_s;
        return delivery == Delivery::Delivered ? Start::HandedOver : Start::NoAnswer;
    };
    // Most second starts find the instance listening and need no lock.
    if (const Delivery delivery = InstanceMessage::deliver(socketPath(), message, timeoutMs);
        delivery != Delivery::Nobody)
        return answer(delivery);

    // QLockFile records the application's name with its process id, and believes a held lock only
    // while that process still runs a program of that name. Before the application object exists
    // the name is empty, which no running program matches: every lock would look stale and two
    // starts at once could both become the instance. Name it after our own program.
    if (QCoreApplication::applicationName().isEmpty())
        QCoreApplication::setApplicationName(QFileInfo(u"/proc/self/exe"_s).canonicalFilePath().section(u'/', -1));
    m_lock = std::make_unique<QLockFile>(m_folder + u"/instance.lock"_s);
    if (!m_lock->tryLock(kLockTimeoutMs)) {
        *error = u"another start of Tavuri Portal holds %1"_s.arg(m_lock->fileName());
        m_lock.reset();
        return Start::NoAnswer;
    }
    // Whoever held the lock before may have become the instance meanwhile.
    if (const Delivery delivery = InstanceMessage::deliver(socketPath(), message, timeoutMs);
        delivery != Delivery::Nobody) {
        m_lock.reset();
        return answer(delivery);
    }
    return Start::Primary;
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
    ucred peer {};
    socklen_t size = sizeof(peer);
    if (::getsockopt(static_cast<int>(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0
        || peer.uid != ::geteuid()) {
        qCWarning(lcApp) << "refused a connection from another user, uid" << peer.uid;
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
    connect(socket, &QLocalSocket::readyRead, socket, [this, socket, received] {
        if (received->done)
            return;
        QByteArray *buffer = &received->data;
        buffer->append(socket->read(InstanceMessage::maxSize + 1 - buffer->size()));
        const qsizetype end = buffer->indexOf('\n');
        if (end < 0) {
            if (buffer->size() > InstanceMessage::maxSize)
                socket->abort();
            return;
        }
        received->done = true;
        const auto links = InstanceMessage::decode(QByteArrayView(*buffer).first(end));
        if (!links) {
            qCWarning(lcApp) << "ignored a message on the instance socket that is not a list of links";
            socket->abort();
            return;
        }
        socket->write(InstanceMessage::accepted.data(), InstanceMessage::accepted.size());
        socket->disconnectFromServer();
        qCDebug(lcApp) << "links from another start:" << *links;
        Q_EMIT linksArrived(*links);
    });
}
