#pragma once

#include "accountservice.h"

#include <QHttpServer>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

// The maker's web service, stood in for on 127.0.0.1: it serves a catalog folder (the catalog at
// "/apps/catalog.json", packages and images beside it). Other parts of the service add their
// routes in their own files through the server().
class DevServer : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        QString catalogRoot; // folder whose files are served under "/"
        quint16 port = 0;    // 0 picks a free port
        AccountService::Options account;
        Clock *clock = nullptr; // the account side's clock; the system clock when none
    };

    explicit DevServer(Options options, QObject *parent = nullptr);
    ~DevServer() override;

    // Listens on 127.0.0.1 only. Returns false (and sets errorString()) when it cannot.
    [[nodiscard]] bool listen();
    [[nodiscard]] QString errorString() const { return m_error; }
    // "http://127.0.0.1:PORT" once listening.
    [[nodiscard]] QUrl baseUrl() const;
    [[nodiscard]] quint16 port() const { return m_port; }

    [[nodiscard]] QHttpServer &server() { return *m_server; }
    [[nodiscard]] const Options &options() const { return m_options; }
    [[nodiscard]] AccountService &account() { return *m_account; }

private:
    void addFileRoutes();

    Options m_options;
    std::unique_ptr<QHttpServer> m_server;
    std::unique_ptr<AccountService> m_account;
    quint16 m_port = 0;
    QString m_error;
};
