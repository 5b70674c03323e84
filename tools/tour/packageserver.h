#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

// Serves one package file on 127.0.0.1 the way the tour needs it: whole, or stopped part-way
// (the download stays in progress until told to go on), and going on with damaged bytes, so
// that an install in progress and an install that fails can be shown on purpose.
class PackageServer : public QObject
{
    Q_OBJECT
public:
    enum class Mode {
        Whole, // every request gets the file
        Pause, // the headers and the first `pauseAt` bytes, then nothing until resume()
    };

    explicit PackageServer(QByteArray file, QObject *parent = nullptr);

    [[nodiscard]] bool listen();
    // The package's address: any path on this server answers with the file.
    [[nodiscard]] QUrl url(const QString &path) const;

    void setMode(Mode mode, qint64 pauseAt = 0);
    // Sends the rest of every paused download, damaged when `damaged` is true (each byte
    // inverted), so that the download completes and fails its checksum.
    void resume(bool damaged);
    // How many downloads are waiting at their pause point.
    [[nodiscard]] int paused() const;

private:
    void serve(QTcpSocket *socket);

    QByteArray m_file;
    QTcpServer m_server;
    Mode m_mode = Mode::Whole;
    qint64 m_pauseAt = 0;
    QList<QPointer<QTcpSocket>> m_paused;
};
