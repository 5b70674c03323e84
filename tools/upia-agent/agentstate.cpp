#include "agentstate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int kStateStatus = -170;
constexpr int kLockWaitMs = 10000;

QString listFile(const QString &folder)
{
    return folder + u"/installed.json"_s;
}
} // namespace

QString AgentState::folder(const QString &systemRoot)
{
    return QDir::cleanPath(systemRoot + u"/var/lib/upia-agent"_s);
}

AgentState::AgentState(const QString &systemRoot) : m_folder(folder(systemRoot))
{
    if (!QDir().mkpath(m_folder))
        throw AgentFailure { kStateStatus, u"The installer's state folder %1 could not be created."_s.arg(m_folder) };
    m_lock = std::make_unique<QLockFile>(m_folder + u"/lock"_s);
    if (!m_lock->tryLock(kLockWaitMs))
        throw AgentFailure { kStateStatus, u"Another installer run holds %1."_s.arg(m_folder) };
}

bool AgentState::hasSwitch(const QString &name) const
{
    return QFileInfo::exists(m_folder + u'/' + name);
}

QList<Extension> AgentState::load() const
{
    QFile file(listFile(m_folder));
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw AgentFailure { kStateStatus, file.errorString() };
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isArray())
        throw AgentFailure { kStateStatus, u"The installer's list %1 is damaged."_s.arg(file.fileName()) };
    QList<Extension> extensions;
    for (const QJsonValue item : document.array()) {
        const QJsonObject object = item.toObject();
        extensions.append({ object.value(u"id"_s).toString(), object.value(u"name"_s).toString(),
            object.value(u"version"_s).toString(), object.value(u"host"_s).toString() });
    }
    return extensions;
}

void AgentState::save(const QList<Extension> &extensions) const
{
    QJsonArray array;
    for (const Extension &extension : extensions) {
        array.append(QJsonObject { { u"id"_s, extension.id }, { u"name"_s, extension.name },
            { u"version"_s, extension.version }, { u"host"_s, extension.host } });
    }
    QSaveFile file(listFile(m_folder));
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(array).toJson()) < 0 || !file.commit())
        throw AgentFailure { kStateStatus, file.errorString() };
}
