#include "portalprocess.h"

#include "support/testenv.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

PortalProcess::PortalProcess(QProcessEnvironment environment)
{
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
}

PortalProcess::~PortalProcess()
{
    kill();
}

QProcessEnvironment PortalProcess::environment(const QString &runtimeDir)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_RUNTIME_DIR"_s, runtimeDir);
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    environment.insert(u"QT_LOGGING_RULES"_s, u"tavuri.app.debug=true"_s);
    environment.insert(u"TAVURI_SITE_BASE"_s, u"http://127.0.0.1:9"_s);
    environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, u"unix:path=/nonexistent/bus"_s);
    return environment;
}

QString PortalProcess::program()
{
    return TestPaths::bin() + u"/tavuri-portal"_s;
}

void PortalProcess::start(const QStringList &arguments)
{
    m_process.start(program(), arguments);
}

QString PortalProcess::output()
{
    m_output += QString::fromLocal8Bit(m_process.readAll());
    return m_output;
}

bool PortalProcess::waitForOutput(const QString &text, int timeoutMs)
{
    return QTest::qWaitFor([&] { return output().contains(text); }, timeoutMs);
}

int PortalProcess::waitForExit(int timeoutMs)
{
    if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(timeoutMs))
        return -1;
    (void)output();
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

void PortalProcess::kill()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished(10000);
}
