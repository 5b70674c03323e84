#pragma once

#include "devserver/devserver.h"
#include "support/testenv.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTest>

#include <memory>
#include <optional>

// A web service and a machine for the model's tests, all real: a catalog folder served by the
// devserver on 127.0.0.1, and a system root with the stand-in installer agent, disk-image tool
// and Premiere Pro, inside a private home.
class Shop
{
public:
    // Where the service runs: inside the test's own event loop, or as a tavuri-devserver
    // process (needed when the test blocks while another program talks to it).
    enum class Server { InProcess, Process };

    explicit Shop(Server server = Server::InProcess);
    ~Shop();

    // Empty when the shop is ready; otherwise why it is not.
    [[nodiscard]] QString problem() const { return m_problem; }

    struct Package
    {
        QString path;   // root-relative address on the service, "/products/…"
        QString sha256; // lower-case hex
        qint64 size = 0;
    };
    // A plug-in package whose manifest names `adobeName` at `version`: a bare .ccx, or a disk
    // image (a zip, which the disk-image stand-in attaches) holding it in a sub-folder.
    [[nodiscard]] Package package(const QString &adobeName, const QString &version, bool diskImage = true);
    // Any file on the service.
    [[nodiscard]] Package file(const QString &name, const QByteArray &bytes);

    // A catalog entry for a plug-in whose package is `package` (its checksum can be overridden).
    [[nodiscard]] static QJsonObject plugin(const QString &id, const QString &name, const QString &version,
        const Package &package, std::optional<QString> sha256 = std::nullopt);
    // Writes "/apps/catalog.json" with these entries.
    void publish(const QJsonArray &apps);

    // Installs the plug-in straight through the agent, as if it had been installed long ago.
    [[nodiscard]] bool preinstall(const QString &adobeName, const QString &version);
    [[nodiscard]] bool agentSwitch(const QString &name, bool on);

    [[nodiscard]] QUrl base() const;
    [[nodiscard]] QString systemRoot() const { return m_env->root() + QStringLiteral("/system"); }
    [[nodiscard]] TestEnv &env() { return *m_env; }
    // Work folders left in the temporary folder.
    [[nodiscard]] QStringList workFolders() const;
    [[nodiscard]] QString downloads() const { return m_env->home() + QStringLiteral("/Downloads"); }

private:
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<DevServer> m_server;
    std::unique_ptr<QProcess> m_process;
    QUrl m_base;
    QString m_service;
    QString m_problem;
};

// A test class whose every test function gets a fresh shop, in m_shop.
class ShopTest : public QObject
{
    Q_OBJECT

protected:
    std::unique_ptr<Shop> m_shop;

private Q_SLOTS:
    void init()
    {
        m_shop = std::make_unique<Shop>();
        if (!m_shop->problem().isEmpty())
            QFAIL(qPrintable(m_shop->problem()));
    }

    void cleanup() { m_shop.reset(); }
};
