#pragma once

#include "tests/support/testenv.h"
#include "tools/devserver/devserver.h"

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

private:
    DevServer m_server;
    std::unique_ptr<TestEnv> m_env;
};
