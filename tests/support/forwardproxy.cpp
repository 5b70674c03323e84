#include "forwardproxy.h"

#include <QTcpSocket>

using namespace Qt::Literals::StringLiterals;

namespace {

// Joins two sockets both ways until either end closes; the other end then closes once what it
// was given is written. The answer's head gains "Connection: close", so that the client never
// sends a second request on a connection this proxy reads as one.
void pipe(QTcpSocket *client, QTcpSocket *origin)
{
    QObject::connect(client, &QTcpSocket::readyRead, origin, [client, origin] { origin->write(client->readAll()); });
    QObject::connect(origin, &QTcpSocket::readyRead, client, [client, origin, marked = false]() mutable {
        QByteArray bytes = origin->readAll();
        if (!marked) {
            if (const qsizetype line = bytes.indexOf("\r\n"); line >= 0) {
                bytes.insert(line + 2, "Connection: close\r\n");
                marked = true;
            }
        }
        client->write(bytes);
    });
    QObject::connect(client, &QTcpSocket::disconnected, origin, &QTcpSocket::disconnectFromHost);
    QObject::connect(origin, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
    QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
    QObject::connect(origin, &QTcpSocket::disconnected, origin, &QObject::deleteLater);
}

} // namespace

ForwardProxy::ForwardProxy(QObject *parent) : QObject(parent)
{
    if (!m_server.listen(QHostAddress::LocalHost))
        qFatal("the test proxy could not listen");
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *client = m_server.nextPendingConnection()) {
            client->setParent(this);
            connect(client, &QTcpSocket::readyRead, this, [this, client] { readHead(client); });
            connect(client, &QObject::destroyed, this, [this, client] { m_heads.remove(client); });
        }
    });
}

QUrl ForwardProxy::url() const
{
    return QUrl(u"http://127.0.0.1:%1"_s.arg(m_server.serverPort()));
}

void ForwardProxy::readHead(QTcpSocket *client)
{
    QByteArray &head = m_heads[client];
    head += client->readAll();
    const qsizetype end = head.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    const QByteArray rest = head.mid(end + 4);
    const QList<QByteArray> lines = head.left(end).split('\n');
    m_heads.remove(client);
    disconnect(client, &QTcpSocket::readyRead, this, nullptr);

    const QList<QByteArray> request = lines.first().trimmed().split(' ');
    if (request.size() != 3 || !request.at(1).startsWith("http://")) {
        client->abort();
        return;
    }
    const QByteArray &method = request.at(0);
    const QByteArray &target = request.at(1);
    m_requests.append(QString::fromLatin1(method + ' ' + target));

    const QUrl url(QString::fromLatin1(target));
    QByteArray first = method + ' ' + url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment)
        + ' ' + request.at(2) + "\r\n";
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const QByteArray name = line.left(line.indexOf(':')).trimmed().toLower();
        if (name != "connection" && name != "proxy-connection" && name != "keep-alive")
            first += line + "\r\n";
    }
    first += "Connection: close\r\n\r\n" + rest;

    auto *origin = new QTcpSocket(this);
    connect(origin, &QTcpSocket::connected, client, [client, origin, first] {
        origin->write(first);
        pipe(client, origin);
        if (client->bytesAvailable() > 0)
            origin->write(client->readAll());
    });
    connect(origin, &QTcpSocket::errorOccurred, client, [client, origin](QAbstractSocket::SocketError error) {
        if (error != QAbstractSocket::RemoteHostClosedError || origin->state() != QAbstractSocket::ConnectedState)
            client->disconnectFromHost();
    });
    origin->connectToHost(QHostAddress::LocalHost, quint16(url.port(80)));
}
