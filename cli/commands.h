#pragma once

#include <QCoroTask>
#include <QStringList>

// One function per command, each in a file of its own.
QCoro::Task<int> catalogCommand(QStringList arguments);
QCoro::Task<int> checksumCommand(QStringList arguments);
