#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

// A small HTTP proxy on 127.0.0.1 for tests. It forwards absolute-form requests
// ("GET http://name:port/path HTTP/1.1", one per connection) and tunnels CONNECT requests, always
// to 127.0.0.1 at the port named, whatever the host name: a client pointed at a service under a
// name that resolves nowhere reaches it through this proxy and no other way.
class ForwardProxy : public QObject
{
public:
    explicit ForwardProxy(QObject *parent = nullptr);

    // "http://127.0.0.1:PORT", as http_proxy takes it.
    [[nodiscard]] QUrl url() const;
    // What it was asked for, in order: "GET http://name:port/path" or "CONNECT name:port".
    [[nodiscard]] const QStringList &requests() const { return m_requests; }

private:
    void readHead(QTcpSocket *client);

    QTcpServer m_server;
    QStringList m_requests;
    QHash<QTcpSocket *, QByteArray> m_heads;
};
