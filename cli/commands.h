#pragma once

#include <QCoroTask>
#include <QStringList>

// One function per command, each in a file of its own.
QCoro::Task<int> catalogCommand(QStringList arguments);
QCoro::Task<int> checksumCommand(QStringList arguments);
QCoro::Task<int> listCommand(QStringList arguments);
QCoro::Task<int> installCommand(QStringList arguments);
QCoro::Task<int> updateCommand(QStringList arguments);
QCoro::Task<int> removeCommand(QStringList arguments);
QCoro::Task<int> activityCommand(QStringList arguments);
QCoro::Task<int> statusCommand(QStringList arguments);
QCoro::Task<int> downloadPortalCommand(QStringList arguments);
QCoro::Task<int> accountCommand(QStringList arguments);
