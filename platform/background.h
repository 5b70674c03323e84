#pragma once

#include <QCoroFuture>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <optional>
#include <type_traits>

// The result of blocking work run in the background: its value, or else the failure it threw.
template<typename Result> struct Outcome
{
    std::optional<Result> value;
    std::exception_ptr error;

    // The value, or the work's failure thrown again, unchanged.
    Result take()
    {
        if (!value)
            std::rethrow_exception(error);
        return std::move(*value);
    }
};

// Runs blocking work on Qt's thread pool; the caller awaits the future from its coroutine,
// which stays free meanwhile, and calls take() on the outcome:
//     QFuture<Outcome<QString>> hashing = inBackground([file] { return sha256Hex(file); });
//     Outcome<QString> hashed = co_await hashing;
//     const QString digest = hashed.take();
// (A plain function rather than a coroutine, for the reason scripts/check-coroutines gives.)
template<typename Work> [[nodiscard]] QFuture<Outcome<std::invoke_result_t<Work>>> inBackground(Work work)
{
    return QtConcurrent::run([work = std::move(work)]() mutable {
        Outcome<std::invoke_result_t<Work>> outcome;
        try {
            outcome.value.emplace(work());
        } catch (...) {
            outcome.error = std::current_exception();
        }
        return outcome;
    });
}
