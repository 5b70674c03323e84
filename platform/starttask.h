#pragma once

#include "platform/error.h"

#include <QCoroTask>
#include <QLoggingCategory>
#include <QString>

#include <exception>

namespace Tasks {

// A library's log category, as Q_DECLARE_LOGGING_CATEGORY declares it (lcLauncher, lcWindow, …).
using LogCategory = const QLoggingCategory &(*)();

namespace Detail {
template<typename T> QCoro::Task<> awaitAndLog(QCoro::Task<T> task, QString what, LogCategory category)
{
    try {
        co_await std::move(task);
    } catch (const Error &error) {
        qCWarning(category).noquote() << what << "failed:" << error.message();
    } catch (const std::exception &error) {
        qCWarning(category).noquote() << what << "failed:" << error.what();
    } catch (...) {
        qCWarning(category).noquote() << what << "failed with an unknown exception";
    }
}
} // namespace Detail

// Starts a task that nobody awaits (a button's operation, a link's action) and keeps its
// failure from vanishing: a task dropped on the floor stores its exception where no one
// looks, so this one is logged as `what` ("refresh", "sign-in") under the caller's `category`.
// Returns at once; the task runs on to its end.
template<typename T> void start(QCoro::Task<T> task, QString what, LogCategory category)
{
    // Dropping the wrapper is safe: a started QCoro task runs to its end without its handle.
    QCoro::Task<> running = Detail::awaitAndLog(std::move(task), std::move(what), category);
    Q_UNUSED(running);
}

} // namespace Tasks
