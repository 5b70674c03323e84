#pragma once

#include "platform/error.h"
#include "platform/logging.h"

#include <QCoroTask>
#include <QString>

#include <exception>

namespace Tasks {

namespace Detail {
template<typename T> QCoro::Task<> awaitAndLog(QCoro::Task<T> task, QString what)
{
    try {
        co_await std::move(task);
    } catch (const Error &error) {
        qCWarning(lcPlatform).noquote() << what << "failed:" << error.message();
    } catch (const std::exception &error) {
        qCWarning(lcPlatform).noquote() << what << "failed:" << error.what();
    } catch (...) {
        qCWarning(lcPlatform).noquote() << what << "failed with an unknown exception";
    }
}
} // namespace Detail

// Starts a task that nobody awaits (a button's operation, a link's action) and keeps its
// failure from vanishing: a task dropped on the floor stores its exception where no one
// looks, so this one is logged under `what` ("refresh", "sign-in"). Returns at once; the task
// runs on to its end.
template<typename T> void start(QCoro::Task<T> task, QString what)
{
    // Dropping the wrapper is safe: a started QCoro task runs to its end without its handle.
    QCoro::Task<> running = Detail::awaitAndLog(std::move(task), std::move(what));
    Q_UNUSED(running);
}

} // namespace Tasks
