#include "shop.h"

#include "engine/upia.h"
#include "support/demoroot.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>

using namespace Qt::Literals::StringLiterals;

Shop::Shop(Server server) : m_env(std::make_unique<TestEnv>())
{
    m_service = m_env->root() + u"/service"_s;
    QDir().mkpath(m_service + u"/apps"_s);
    QDir().mkpath(m_service + u"/products"_s);
    QString error;
    if (!DemoRoot::create(systemRoot(), &error)) {
        m_problem = u"the demo system root could not be made: "_s + error;
        return;
    }
    if (server == Server::InProcess) {
        m_server = std::make_unique<DevServer>(DevServer::Options { .catalogRoot = m_service });
        if (!m_server->listen()) {
            m_problem = m_server->errorString();
            return;
        }
        m_base = m_server->baseUrl();
    } else {
        // The service prints its base URL on its first line.
        m_process = std::make_unique<QProcess>();
        m_process->start(TestPaths::bin() + u"/tavuri-devserver"_s, { u"--catalog"_s, m_service });
        if (!m_process->waitForStarted() || !m_process->waitForReadyRead(10000)) {
            m_problem = u"tavuri-devserver did not start: "_s + m_process->errorString();
            return;
        }
        m_base = QUrl(QString::fromUtf8(m_process->readLine().trimmed()));
    }
    m_env->setSiteBase(m_base);
    m_env->setSystemRoot(systemRoot());
}

Shop::~Shop()
{
    if (m_process) {
        m_process->terminate();
        m_process->waitForFinished(5000);
    }
}

QUrl Shop::base() const
{
    return m_base;
}

Shop::Package Shop::file(const QString &name, const QByteArray &bytes)
{
    QFile out(m_service + u"/products/"_s + name);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        qFatal("could not write a product file");
    return { u"/products/"_s + name,
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()), bytes.size() };
}

Shop::Package Shop::package(const QString &adobeName, const QString &version, bool diskImage)
{
    QString stem = adobeName.toLower();
    stem.replace(u' ', u'-');
    stem += u'-' + version;
    const QString ccx = m_env->root() + u'/' + stem + u".ccx"_s;
    if (!DemoRoot::makeCcx(ccx, DemoRoot::manifest(adobeName, version)))
        qFatal("could not make a package");
    QFile ccxFile(ccx);
    if (!ccxFile.open(QIODevice::ReadOnly))
        qFatal("could not read a package");
    const QByteArray ccxBytes = ccxFile.readAll();
    if (!diskImage)
        return file(stem + u".ccx"_s, ccxBytes);
    const QString image = m_env->root() + u'/' + stem + u".dmg"_s;
    if (!DemoRoot::makeZip(image, { { u"Installer/"_s + stem + u".ccx"_s, ccxBytes } }))
        qFatal("could not make a disk image");
    QFile imageFile(image);
    if (!imageFile.open(QIODevice::ReadOnly))
        qFatal("could not read a disk image");
    return file(stem + u".dmg"_s, imageFile.readAll());
}

QJsonObject Shop::plugin(const QString &id, const QString &name, const QString &version, const Package &package,
    std::optional<QString> sha256)
{
    return { { u"id"_s, id }, { u"name"_s, name }, { u"version"_s, version }, { u"download"_s, package.path },
        { u"size"_s, package.size }, { u"sha256"_s, sha256.value_or(package.sha256) } };
}

void Shop::publish(const QJsonArray &apps)
{
    QFile out(m_service + u"/apps/catalog.json"_s);
    const QByteArray bytes = QJsonDocument(QJsonObject { { u"schema"_s, 1 }, { u"apps"_s, apps } }).toJson();
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        qFatal("could not write the catalog");
}

bool Shop::preinstall(const QString &adobeName, const QString &version)
{
    const QString ccx = m_env->root() + u"/preinstalled.ccx"_s;
    if (!DemoRoot::makeCcx(ccx, DemoRoot::manifest(adobeName, version)))
        return false;
    const ShellResult result = Upia::run({ u"--install"_s, ccx });
    return result.code == 0 && Upia::installedPremierePlugins().value(adobeName) == version;
}

bool Shop::agentSwitch(const QString &name, bool on)
{
    return DemoRoot::setAgentSwitch(systemRoot(), name, on);
}

QStringList Shop::workFolders() const
{
    return QDir(m_env->root() + u"/tmp"_s).entryList({ u"tavuri-launcher-*"_s }, QDir::Dirs | QDir::NoDotAndDotDot);
}
