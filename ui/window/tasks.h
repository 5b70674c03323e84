#pragma once

#include <QCoroTask>
#include <QString>

namespace Ui {

// Runs a task that nobody awaits, so that its failure is logged instead of vanishing with it.
QCoro::Task<> logFailure(QCoro::Task<> task, QString what);

} // namespace Ui
