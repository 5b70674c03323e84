#pragma once

#include "catalog/catalogstore.h"
#include "engine/engine.h"
#include "platform/error.h"
#include "tests/support/testenv.h"
#include "tests/support/wait.h"
#include "tools/devserver/devserver.h"

#include <QList>
#include <QStandardPaths>
#include <QString>

#include <memory>

// The demo site made at build time, served by a devserver of its own, and the settings of a
// TestEnv pointed at it. Its packages are 7-Zip archives: tests that unpack them skip without it.
class DemoSite
{
public:
    DemoSite() : m_server({ .catalogRoot = TestPaths::build() + QStringLiteral("/demo-site") }) { }

    [[nodiscard]] static bool canUnpack() { return !QStandardPaths::findExecutable(QStringLiteral("7zz")).isEmpty(); }

    // Starts serving and points a TestEnv at the server; false when it cannot listen.
    [[nodiscard]] bool listen()
    {
        if (!m_server.listen())
            return false;
        m_env = std::make_unique<TestEnv>(m_server.baseUrl());
        return true;
    }

    // After listen(): the settings, and "system" in their folder, where a test lays out its
    // system root.
    [[nodiscard]] TestEnv &env() { return *m_env; }
    [[nodiscard]] QString systemRoot() const { return m_env->root() + QStringLiteral("/system"); }

    // A plug-in of the site, fetched by the engine into a work folder of its own.
    struct Fetched
    {
        CatalogApp app;
        QString ccx;
        QString workDir;
    };
    // After listen(), with a system root that has the disk-image tool: loads the catalog from
    // the site and fetches every plug-in it offers for this system that is not coming soon.
    // Empty, with why in `error`, when the catalog came from the cache or a package failed.
    [[nodiscard]] QList<Fetched> fetchPlugins(QString *error)
    {
        const CatalogLoad catalog = Test::waitFor(CatalogStore::load());
        if (catalog.fromCache) {
            *error = QStringLiteral("the catalog came from the cache, not from the site");
            return {};
        }
        QList<Fetched> fetched;
        for (const CatalogApp &app : catalog.apps) {
            if (!app.isPlugin() || app.isComingSoon())
                continue;
            const QString work = Engine::makeWorkDir();
            try {
                QString ccx = Test::waitFor(Engine::fetchPlugin(app, work, {}));
                fetched.append({ .app = app, .ccx = std::move(ccx), .workDir = work });
            } catch (const Error &failure) {
                *error = app.id + QStringLiteral(": ") + failure.message();
                return {};
            }
        }
        return fetched;
    }

private:
    DevServer m_server;
    std::unique_ptr<TestEnv> m_env;
};
