#include "accessiblecontrols.h"

#include <QMetaEnum>
#include <QWindow>

using namespace Qt::Literals::StringLiterals;

namespace AccessibleControls {

namespace {

bool shown(QAccessibleInterface *iface)
{
    const QAccessible::State state = iface->state();
    return !state.invisible && !state.offscreen;
}

void collect(
    QAccessibleInterface *iface, QAccessible::Role role, const QString &name, QList<QAccessibleInterface *> &found)
{
    if (!iface || !iface->isValid() || !shown(iface))
        return;
    if (iface->role() == role && iface->text(QAccessible::Name) == name)
        found.append(iface);
    for (int i = 0; i < iface->childCount(); ++i)
        collect(iface->child(i), role, name, found);
}

QString roleName(QAccessible::Role role)
{
    const QMetaEnum roles = QMetaEnum::fromType<QAccessible::Role>();
    const char *key = roles.valueToKey(role);
    return key ? QString::fromLatin1(key) : QString::number(role);
}

void dumpInto(QAccessibleInterface *iface, int depth, QString &out)
{
    if (!iface || !iface->isValid() || !shown(iface))
        return;
    const QString name = iface->text(QAccessible::Name);
    if (!name.isEmpty()) {
        out += QString(qsizetype { depth } * 2, u' ') + roleName(iface->role()) + u" '"_s + name + u'\'';
        if (iface->state().disabled)
            out += u" (disabled)"_s;
        out += u'\n';
    }
    for (int i = 0; i < iface->childCount(); ++i)
        dumpInto(iface->child(i), name.isEmpty() ? depth : depth + 1, out);
}

} // namespace

QList<QAccessibleInterface *> findAll(QWindow &window, QAccessible::Role role, const QString &name)
{
    QList<QAccessibleInterface *> found;
    collect(QAccessible::queryAccessibleInterface(&window), role, name, found);
    return found;
}

QAccessibleInterface *find(QWindow &window, QAccessible::Role role, const QString &name)
{
    const QList<QAccessibleInterface *> found = findAll(window, role, name);
    return found.isEmpty() ? nullptr : found.first();
}

QAccessibleInterface *findIn(QAccessibleInterface *within, QAccessible::Role role, const QString &name)
{
    QList<QAccessibleInterface *> found;
    collect(within, role, name, found);
    return found.isEmpty() ? nullptr : found.first();
}

bool press(QAccessibleInterface *control)
{
    if (!control || !control->isValid() || control->state().disabled)
        return false;
    QAccessibleActionInterface *actions = control->actionInterface();
    if (!actions || !actions->actionNames().contains(QAccessibleActionInterface::pressAction()))
        return false;
    actions->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

QString describe(QAccessible::Role role, const QString &name)
{
    return roleName(role) + u" '"_s + name + u'\'';
}

QString dump(QWindow &window)
{
    QString out;
    dumpInto(QAccessible::queryAccessibleInterface(&window), 0, out);
    return out;
}

} // namespace AccessibleControls
