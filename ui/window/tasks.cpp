#include "ui/window/tasks.h"

#include "ui/window/windowlogging.h"

#include <exception>

namespace Ui {

QCoro::Task<> logFailure(QCoro::Task<> task, QString what)
{
    try {
        co_await std::move(task);
    } catch (const std::exception &failure) {
        qCWarning(lcWindow).noquote() << what << "failed:" << failure.what();
    } catch (...) {
        qCWarning(lcWindow).noquote() << what << "failed";
    }
}

} // namespace Ui
