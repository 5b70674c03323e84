#include "devserver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QMimeDatabase>

using namespace Qt::Literals::StringLiterals;

DevServer::DevServer(Options options, QObject *parent)
    : QObject(parent),
      m_options(std::move(options)),
      m_server(std::make_unique<QHttpServer>()),
      m_account(std::make_unique<AccountService>(m_options.account,
          m_options.clock ? *m_options.clock : SystemClock::instance(), [this] { return baseUrl(); }))
{
    // Routes match in the order they were added; the file route takes every other GET path.
    m_account->addRoutes(*m_server);
    addFileRoutes();
}

DevServer::~DevServer() = default;

bool DevServer::listen()
{
    const quint16 port = m_server->listen(QHostAddress::LocalHost, m_options.port);
    if (port == 0) {
        m_error = u"Could not listen on 127.0.0.1:%1."_s.arg(m_options.port);
        return false;
    }
    m_port = port;
    return true;
}

QUrl DevServer::baseUrl() const
{
    QUrl url;
    url.setScheme(u"http"_s);
    url.setHost(u"127.0.0.1"_s);
    url.setPort(m_port);
    return url;
}

void DevServer::addFileRoutes()
{
    // Any path that names a regular file inside the catalog folder is served as it is; nothing
    // outside that folder can be reached, whatever the path says.
    m_server->route(
        u"/<arg>"_s, QHttpServerRequest::Method::Get, [this](const QUrl &relative, const QHttpServerRequest &) {
            const QString root = QDir(m_options.catalogRoot).canonicalPath();
            const QString wanted = QDir::cleanPath(root + u'/' + relative.path());
            const QFileInfo info(wanted);
            const QString found = info.canonicalFilePath();
            if (root.isEmpty() || found.isEmpty() || !info.isFile() || !found.startsWith(root + u'/'))
                return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
            QFile file(found);
            if (!file.open(QIODevice::ReadOnly))
                return QHttpServerResponse(QHttpServerResponse::StatusCode::Forbidden);
            const QByteArray mime = QMimeDatabase().mimeTypeForFile(info).name().toUtf8();
            return QHttpServerResponse(mime, file.readAll());
        });
}
