#include "rawhttpserver.h"

#include <QHostAddress>

using namespace Qt::Literals::StringLiterals;

RawHttpServer::RawHttpServer(QObject *parent) : QObject(parent)
{
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
                m_heads.remove(socket);
                socket->deleteLater();
            });
        }
    });
}

void RawHttpServer::route(const QString &path, QByteArray bytes, Then then)
{
    m_routes.insert(path, { std::move(bytes), then });
}

QByteArray RawHttpServer::answer(int status, const QByteArray &body, bool withLength)
{
    QByteArray head
        = "HTTP/1.1 " + QByteArray::number(status) + " Scripted\r\nContent-Type: application/octet-stream\r\n";
    if (withLength)
        head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    return head + body;
}

QUrl RawHttpServer::url(const QString &path) const
{
    return QUrl(u"http://127.0.0.1:%1%2"_s.arg(m_server.serverPort()).arg(path));
}

void RawHttpServer::serve(QTcpSocket *socket)
{
    // Waits for the whole request head; the request line's path picks the answer. Anything the
    // client sends after the head is ignored.
    QByteArray &head = m_heads[socket];
    if (head.endsWith("\r\n\r\n")) {
        socket->readAll();
        return;
    }
    head += socket->readAll();
    const qsizetype end = head.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    head.truncate(end + 4);
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    const QString path = requestLine.size() >= 2 ? QString::fromLatin1(requestLine.at(1)) : QString();
    m_requests.append(path);

    const auto found = m_routes.constFind(path);
    const Route route = found == m_routes.cend() ? Route { answer(404, {}), Then::Close } : *found;
    socket->write(route.bytes);
    if (route.then == Then::Close)
        socket->disconnectFromHost();
}
