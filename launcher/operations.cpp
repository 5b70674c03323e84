// Installing, updating and removing plug-ins.
#include "launcher/launcher.h"

#include "catalog/versions.h"
#include "engine/engine.h"
#include "engine/premiere.h"
#include "engine/workdirs.h"
#include "launcher/failure.h"
#include "launcher/logging.h"
#include "platform/background.h"
#include "platform/scopeexit.h"

#include <QCoroFuture>

using namespace Qt::Literals::StringLiterals;

QCoro::Task<> Launcher::install(CatalogApp app)
{
    if (busy())
        co_return;
    const QString id = app.id;
    const QString name = app.name;
    const bool wasInstalled = m_installed.contains(app.adobeName());
    const QString verb = wasInstalled ? u"Updating"_s : u"Installing"_s;
    clearOutcome(id);
    const quint64 serial = startOp(id, { verb, tr("Starting…"), 0.01 });
    QPointer<Launcher> self(this);
    // However the install ends, a failure or a destroyed model included, its op goes.
    const ScopeExit ended([self, id] {
        if (self)
            self->endOp(id);
    });

    // What an install stopped part-way left (by a killed process) goes before this one starts;
    // one that the agent finished for it gets its activity line now.
    auto cleaning = inBackground([] {
        QList<Engine::HandOver> handOvers;
        Engine::removeStaleWorkDirs(&handOvers);
        return handOvers;
    });
    Outcome<QList<Engine::HandOver>> cleaned = co_await cleaning;
    if (!self)
        co_return;
    QList<Engine::HandOver> handOvers;
    if (!cleaned.error)
        handOvers = cleaned.take();
    if (!handOvers.isEmpty()) {
        auto reading = reloadInstalled();
        co_await std::move(reading);
        if (!self)
            co_return;
        logStoppedInstalls(handOvers);
    }

    QString work;
    try {
        work = Engine::makeWorkDir();
    } catch (const std::exception &error) {
        qCWarning(lcLauncher) << "could not create a working folder:" << failureText(error);
        setError(id, tr("Could not create a working folder."));
        co_return;
    }
    // The work folder belongs to this install and goes with it, whatever the outcome, before
    // the op ends.
    const ScopeExit removeWork([work] { Engine::removeWorkDir(work); });

    const Engine::Stage stage = [report = reporter(), id, serial, verb](const QString &text, double fraction) {
        report([id, serial, op = Op { verb, text, fraction }](Launcher &model) { model.updateOp(id, serial, op); });
    };
    std::optional<QString> failure;
    QString kept;
    try {
        auto fetch = Engine::fetchPlugin(app, work, stage);
        const QString ccx = co_await std::move(fetch);
        if (!self)
            co_return;
        // Let the fetch's reports still waiting in the main thread's queue land first, so that
        // none of them comes after this step.
        QCoro::Task<> draining = drainReports();
        co_await std::move(draining);
        if (!self)
            co_return;
        updateOp(id, serial, { verb, Op::title(verb, name, true), 0.8 });
        const QString adobeName = app.adobeName();
        Engine::noteHandOver(work, { name, adobeName, m_installed.value(adobeName) });
        // The list the model last read tells what an agent that did not finish cleanly still
        // changed; the list the install reads afterwards is the model's from then on.
        std::optional<QMap<QString, QString>> known;
        if (m_loaded)
            known = m_installed;
        auto installing = inBackground([ccx, adobeName, known] { return Engine::install(ccx, adobeName, known); });
        Outcome<Engine::Installed> result = co_await installing;
        if (!self)
            co_return;
        Engine::Installed installed = result.take();
        kept = installed.version;
        setInstalled(std::move(installed.listed));
        if (isNewer(app.version, kept))
            //: %1 is the version the installer kept, %2 the product's name.
            failure = tr("Adobe's installer kept version %1. Remove %2 first, then install it again.").arg(kept, name);
    } catch (const std::exception &error) {
        failure = failureText(error);
    }
    if (!self)
        co_return;

    if (failure) {
        setError(id, *failure);
        log({ wasInstalled ? ActivityItem::Action::Update : ActivityItem::Action::Install, name, {}, true });
    } else {
        log({ wasInstalled ? ActivityItem::Action::Update : ActivityItem::Action::Install, name, kept });
        setDoneAt(m_clock.now());
        syncBadge();
        //: %1 is the product's name, %2 its version. "Window > UXP Plugins" is Premiere Pro's own menu.
        const QString advice = Premiere::isRunning()
            ? tr("%1 %2 is installed. Restart Premiere Pro to load it.")
            : tr("%1 %2 is installed. Open Premiere Pro, then Window > UXP Plugins > %1.");
        setMessage(id, advice.arg(name, kept));
    }
}

QCoro::Task<> Launcher::updateAll()
{
    const QList<CatalogApp> pending = updates();
    QPointer<Launcher> self(this);
    for (const CatalogApp &app : pending) {
        auto installing = install(app);
        co_await std::move(installing);
        if (!self)
            co_return;
    }
}

QCoro::Task<> Launcher::remove(CatalogApp app)
{
    if (busy())
        co_return;
    const QString id = app.id;
    const QString name = app.name;
    clearOutcome(id);
    startOp(id, { u"Removing"_s, Op::title(u"Removing", name, true), 0.5 });

    QPointer<Launcher> self(this);
    const ScopeExit ended([self, id] {
        if (self)
            self->endOp(id);
    });
    const QString adobeName = app.adobeName();
    auto removing = inBackground([adobeName] {
        Engine::remove(adobeName);
        return true;
    });
    Outcome<bool> result = co_await removing;
    if (!self)
        co_return;
    auto reload = reloadInstalled();
    co_await std::move(reload);
    if (!self)
        co_return;
    std::optional<QString> failure;
    try {
        result.take();
    } catch (const std::exception &error) {
        failure = failureText(error);
    }
    if (failure) {
        setError(id, *failure);
    } else {
        //: %1 is the product's name.
        setMessage(id, tr("%1 is removed.").arg(name));
        log({ ActivityItem::Action::Remove, name });
        syncBadge();
    }
}

// Operation state.

quint64 Launcher::startOp(const QString &id, Op op)
{
    const quint64 serial = ++m_nextSerial;
    m_ops.insert(id, op);
    m_opSerials.insert(id, serial);
    Q_EMIT opsChanged();
    Q_EMIT operationsChanged();
    return serial;
}

void Launcher::updateOp(const QString &id, quint64 serial, Op op)
{
    const auto found = m_ops.find(id);
    if (found == m_ops.end() || m_opSerials.value(id) != serial || *found == op)
        return;
    // A report that comes from another thread after a later step began must not move the stage
    // and the bar back: the steps only ever go forward.
    if (op.progress < found->progress)
        return;
    *found = std::move(op);
    Q_EMIT opsChanged();
    Q_EMIT operationsChanged();
}

void Launcher::endOp(const QString &id)
{
    m_opSerials.remove(id);
    if (m_ops.remove(id) == 0)
        return;
    Q_EMIT opsChanged();
    Q_EMIT operationsChanged();
}

void Launcher::clearOutcome(const QString &id)
{
    if (m_messages.remove(id) > 0)
        Q_EMIT messagesChanged();
    clearError(id);
}

void Launcher::setMessage(const QString &id, const QString &message)
{
    m_messages.insert(id, message);
    Q_EMIT messagesChanged();
}

void Launcher::setError(const QString &id, const QString &error)
{
    qCInfo(lcLauncher) << id << "failed:" << error;
    m_errors.insert(id, error);
    Q_EMIT errorsChanged();
}

void Launcher::clearError(const QString &id)
{
    if (m_errors.remove(id) > 0)
        Q_EMIT errorsChanged();
}
