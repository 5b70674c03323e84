#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// An item that tells a screen reader two things Qt Quick 6.4 leaves out: a disabled item is
// announced as unavailable (Qt Quick reports every item enabled), and an item that opens and
// shuts, such as a product card, as expanded or collapsed. Everything else a screen reader reads
// still comes from the item's Accessible attached properties (role, name, description, checked
// and the other states), and its actions from the functions accessiblePressAction() and
// accessibleToggleAction() where the item has them. An item without Accessible properties is
// not on the accessibility bus, as with any Qt Quick item.
class AccessibleItem : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool expandable READ expandable WRITE setExpandable NOTIFY expandableChanged)
    Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY expandedChanged)

public:
    explicit AccessibleItem(QQuickItem *parent = nullptr);

    [[nodiscard]] bool expandable() const { return m_expandable; }
    void setExpandable(bool expandable);
    [[nodiscard]] bool expanded() const { return m_expanded; }
    void setExpanded(bool expanded);

    // Puts the shown children of `container` in the order of their `role` property (a
    // delegate's "index"), the order the keyboard's focus chain and a screen reader go through
    // them: a list lends its delegates to new rows, which leaves them out of order.
    Q_INVOKABLE static void keepInOrder(QQuickItem *container, const QString &role);

    // Makes the accessibility bus read these items through their own interface. Once per
    // process; Ui::prepareEngine() does it.
    static void installAccessibility();

Q_SIGNALS:
    void expandableChanged();
    void expandedChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    bool m_expandable = false;
    bool m_expanded = false;
};
