#pragma once

#include <QCoroTask>

#include <exception>
#include <optional>

namespace detail {
template<typename T>
QCoro::Task<std::optional<T>> capture(QCoro::Task<T> task, std::exception_ptr &error)
{
    try {
        co_return co_await task;
    } catch (...) {
        error = std::current_exception();
        co_return std::nullopt;
    }
}
} // namespace detail

// Runs a task to its end in a nested event loop (tests only) and returns its value; a failure
// of the task is thrown again here, unchanged. (QCoro::waitFor alone never returns when the
// task throws.)
template<typename T>
T runTask(QCoro::Task<T> task)
{
    std::exception_ptr error;
    std::optional<T> value = QCoro::waitFor(detail::capture(std::move(task), error));
    if (error)
        std::rethrow_exception(error);
    return std::move(*value);
}
