#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

// A small forwarding HTTP proxy on 127.0.0.1 for tests, as http_proxy names one for plain http:
// it takes absolute-form requests ("GET http://name:port/path HTTP/1.1", one per connection) and
// sends each to 127.0.0.1 at the port named, whatever the host name, so that nothing it forwards
// leaves this machine.
class ForwardProxy : public QObject
{
public:
    explicit ForwardProxy(QObject *parent = nullptr);

    // "http://127.0.0.1:PORT", as http_proxy takes it.
    [[nodiscard]] QUrl url() const;
    // What it was asked for, in order: "GET http://name:port/path".
    [[nodiscard]] const QStringList &requests() const { return m_requests; }

private:
    void readHead(QTcpSocket *client);

    QTcpServer m_server;
    QStringList m_requests;
    QHash<QTcpSocket *, QByteArray> m_heads;
};
