#include "ui/accessibleitem.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>

namespace {

// The Accessible attached object of a Qt Quick item: made, with the item as its parent, when QML
// sets any Accessible property. Its class is not public, so it is found by name and read
// through its properties.
QObject *attachedAccessible(const QObject *item)
{
    for (QObject *child : item->children()) {
        if (qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0)
            return child;
    }
    return nullptr;
}

// Whether Qt Quick puts the item on the bus: it has Accessible properties and is not ignored.
bool onTheBus(const QQuickItem *item)
{
    const QObject *attached = attachedAccessible(item);
    return attached && !attached->property("ignored").toBool();
}

// The items on the bus below `item`, in order: an item that is not on it passes its own on,
// and nothing hidden is there at all.
void accessibleChildren(const QQuickItem *item, QList<QQuickItem *> &found)
{
    for (QQuickItem *child : item->childItems()) {
        if (!child->isVisible())
            continue;
        if (onTheBus(child))
            found.append(child);
        else
            accessibleChildren(child, found);
    }
}

// The action a screen reader names, as the function an item offers for it:
// "Press" → accessiblePressAction(), "Toggle" → accessibleToggleAction().
QByteArray functionFor(const QString &action)
{
    if (action.isEmpty())
        return {};
    return "accessible" + action.left(1).toUpper().toLatin1() + action.mid(1).toLatin1() + "Action()";
}

// The roles of the things a screen reader operates; the others (a pane, a text, a list item)
// offer no action, whatever functions their item has.
bool isControl(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::PageTab:
    case QAccessible::MenuItem:
    case QAccessible::Link: return true;
    default: return false;
    }
}

class ItemAccessible final : public QAccessibleObject, public QAccessibleActionInterface
{
public:
    explicit ItemAccessible(AccessibleItem *item) : QAccessibleObject(item) { }

    [[nodiscard]] AccessibleItem *item() const { return static_cast<AccessibleItem *>(object()); }

    [[nodiscard]] QWindow *window() const override { return item()->window(); }

    [[nodiscard]] QAccessibleInterface *parent() const override
    {
        QQuickWindow *window = item()->window();
        QQuickItem *up = item()->parentItem();
        while (up && up != (window ? window->contentItem() : nullptr) && !onTheBus(up))
            up = up->parentItem();
        if (!up || (window && up == window->contentItem()))
            return window ? QAccessible::queryAccessibleInterface(window) : nullptr;
        return QAccessible::queryAccessibleInterface(up);
    }

    [[nodiscard]] QAccessibleInterface *child(int index) const override
    {
        const QList<QQuickItem *> all = children();
        return index >= 0 && index < all.size() ? QAccessible::queryAccessibleInterface(all.at(index)) : nullptr;
    }
    [[nodiscard]] int childCount() const override { return int(children().size()); }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child ? int(children().indexOf(qobject_cast<QQuickItem *>(child->object()))) : -1;
    }

    [[nodiscard]] QAccessible::Role role() const override
    {
        const QObject *attached = attachedAccessible(item());
        return attached ? QAccessible::Role(attached->property("role").toInt()) : QAccessible::NoRole;
    }

    [[nodiscard]] QString text(QAccessible::Text which) const override
    {
        const QObject *attached = attachedAccessible(item());
        if (!attached)
            return {};
        switch (which) {
        case QAccessible::Name: return attached->property("name").toString();
        case QAccessible::Description: return attached->property("description").toString();
        default: return {};
        }
    }

    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State state;
        const AccessibleItem *it = item();
        if (const QObject *attached = attachedAccessible(it)) {
            state.checkable = attached->property("checkable").toBool();
            state.checked = attached->property("checked").toBool();
            state.focusable = attached->property("focusable").toBool();
            state.pressed = attached->property("pressed").toBool();
            state.selectable = attached->property("selectable").toBool();
            state.selected = attached->property("selected").toBool();
            state.defaultButton = attached->property("defaultButton").toBool();
        }
        const QQuickWindow *window = it->window();
        state.invisible = !window || !window->isVisible() || !it->isVisible() || std::abs(it->opacity()) < 1e-6;
        state.focusable = state.focusable || it->activeFocusOnTab();
        state.focused = it->hasActiveFocus();
        if (!it->isEnabled()) {
            state.disabled = true;
            state.focusable = false;
        }
        if (it->expandable()) {
            state.expandable = true;
            state.expanded = it->expanded();
            state.collapsed = !it->expanded();
        }
        return state;
    }

    [[nodiscard]] QRect rect() const override
    {
        const AccessibleItem *it = item();
        const QQuickWindow *window = it->window();
        if (!window || !it->isVisible())
            return {};
        const QRectF scene = it->mapRectToScene(QRectF(0, 0, it->width(), it->height()));
        return QRect(window->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize());
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return QAccessibleObject::interface_cast(type);
    }

    [[nodiscard]] QStringList actionNames() const override
    {
        QStringList names;
        if (!isControl(role()))
            return names;
        for (const QString &action : { pressAction(), toggleAction(), increaseAction(), decreaseAction() }) {
            if (item()->metaObject()->indexOfMethod(functionFor(action).constData()) >= 0)
                names.append(action);
        }
        return names;
    }

    void doAction(const QString &action) override
    {
        if (!actionNames().contains(action))
            return;
        QByteArray function = functionFor(action);
        function.chop(2); // the name without "()"
        QMetaObject::invokeMethod(item(), function.constData());
    }

    [[nodiscard]] QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    [[nodiscard]] QList<QQuickItem *> children() const
    {
        QList<QQuickItem *> found;
        accessibleChildren(item(), found);
        return found;
    }
};

QAccessibleInterface *accessibleFor(const QString &, QObject *object)
{
    auto *item = qobject_cast<AccessibleItem *>(object);
    return item && onTheBus(item) ? new ItemAccessible(item) : nullptr;
}

void tellStateChange(QObject *item, void (*mark)(QAccessible::State &))
{
    if (!QAccessible::isActive())
        return;
    QAccessible::State changed;
    mark(changed);
    QAccessibleStateChangeEvent event(item, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace

AccessibleItem::AccessibleItem(QQuickItem *parent) : QQuickItem(parent) { }

void AccessibleItem::setExpandable(bool expandable)
{
    if (expandable == m_expandable)
        return;
    m_expandable = expandable;
    Q_EMIT expandableChanged();
    tellStateChange(this, [](QAccessible::State &state) { state.expandable = true; });
}

void AccessibleItem::setExpanded(bool expanded)
{
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    Q_EMIT expandedChanged();
    if (m_expandable) {
        tellStateChange(this, [](QAccessible::State &state) {
            state.expanded = true;
            state.collapsed = true;
        });
    }
}

void AccessibleItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemEnabledHasChanged)
        tellStateChange(this, [](QAccessible::State &state) { state.disabled = true; });
}

void AccessibleItem::keepInOrder(QQuickItem *container, const QString &role)
{
    if (!container)
        return;
    const QByteArray name = role.toUtf8();
    QList<std::pair<int, QQuickItem *>> rows;
    for (QQuickItem *child : container->childItems()) {
        bool ok = false;
        const int index = child->property(name.constData()).toInt(&ok);
        if (ok && index >= 0 && child->isVisible())
            rows.append({ index, child });
    }
    const auto byIndex = [](const auto &a, const auto &b) {
        return a.first < b.first;
    };
    if (std::is_sorted(rows.cbegin(), rows.cend(), byIndex))
        return;
    std::stable_sort(rows.begin(), rows.end(), byIndex);
    for (qsizetype i = 1; i < rows.size(); ++i)
        rows.at(i).second->stackAfter(rows.at(i - 1).second);
}

void AccessibleItem::installAccessibility()
{
    // A factory installed again is not added twice.
    QAccessible::installFactory(&accessibleFor);
}
