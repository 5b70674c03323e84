#pragma once

#include <QMetaObject>

#include <functional>

class QObject;

// The application coming forward (made active by the user).
namespace Activation {

// Calls `activated` each time the application becomes the active one, for as long as `context`
// lives. A window-less process (the command-line tool) is never activated: the answer is then
// an invalid connection.
QMetaObject::Connection onActive(QObject *context, std::function<void()> activated);

} // namespace Activation
