#pragma once

#include <QCoroTask>
#include <QStringList>

// One function per command, each in a file of its own.

// account [--json] | account sign-in [--no-browser] | account refresh | account sign-out [--anyway]
[[nodiscard]] QCoro::Task<int> accountCommand(QStringList arguments);
