#pragma once

#include <QAccessible>
#include <QList>
#include <QString>

class QWindow;

// The window's controls as a screen reader sees them: through the accessibility interfaces of
// the window's items, found by role and name, pressed with their press action. Nothing here
// knows an item's position or its object name.
namespace AccessibleControls {

// Every visible control under `window` (depth first, in the order a screen reader reads them)
// with that role and name.
[[nodiscard]] QList<QAccessibleInterface *> findAll(QWindow &window, QAccessible::Role role, const QString &name);
// The first of them; nullptr when there is none.
[[nodiscard]] QAccessibleInterface *find(QWindow &window, QAccessible::Role role, const QString &name);
// Whether there is such a control under `within` (a subtree, such as a card).
[[nodiscard]] QAccessibleInterface *findIn(QAccessibleInterface *within, QAccessible::Role role, const QString &name);

// Calls the control's press action. False when it offers none or is disabled.
bool press(QAccessibleInterface *control);

// "Button 'Install'", for messages.
[[nodiscard]] QString describe(QAccessible::Role role, const QString &name);
// Every named control of the window, one per line with its role and state, for messages when
// a control cannot be found.
[[nodiscard]] QString dump(QWindow &window);

} // namespace AccessibleControls
