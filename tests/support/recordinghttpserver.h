#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

#include <functional>

class QTcpSocket;

// A minimal HTTP/1.1 server on 127.0.0.1 that records each request exactly as it arrived and
// answers through a handler, for tests that must see raw headers or misbehave on purpose
// (never answer, trickle a body).
class RecordingHttpServer : public QObject
{
    Q_OBJECT
public:
    struct Request
    {
        QByteArray method;
        QByteArray path;
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };
    // Answers one request on its socket; the default answers 200 with an empty JSON object.
    using Handler = std::function<void(QTcpSocket *, const Request &)>;

    explicit RecordingHttpServer(QObject *parent = nullptr);

    [[nodiscard]] QUrl base() const;
    void setHandler(Handler handler) { m_handler = std::move(handler); }
    [[nodiscard]] const QList<Request> &requests() const { return m_requests; }

    // A complete response with the given status, extra header lines and body.
    static void reply(QTcpSocket *socket, int status, const QByteArray &body = {}, const QByteArray &headers = {});

private:
    void read(QTcpSocket *socket);

    QTcpServer m_server;
    Handler m_handler;
    QList<Request> m_requests;
};
