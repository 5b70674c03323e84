#include "ui/pressable.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

Pressable::Pressable(QQuickItem *parent) : AccessibleItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
    setActiveFocusOnTab(true);
}

void Pressable::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    Q_EMIT textChanged();
}

void Pressable::setContentItem(QQuickItem *item)
{
    if (item == m_content)
        return;
    disconnect(m_widthWatch);
    disconnect(m_heightWatch);
    m_content = item;
    if (item) {
        place(item);
        m_widthWatch = connect(item, &QQuickItem::implicitWidthChanged, this, &Pressable::followContentSize);
        m_heightWatch = connect(item, &QQuickItem::implicitHeightChanged, this, &Pressable::followContentSize);
        followContentSize();
    }
    Q_EMIT contentItemChanged();
}

void Pressable::setBackground(QQuickItem *item)
{
    if (item == m_background)
        return;
    m_background = item;
    if (item) {
        place(item);
        item->setZ(-1);
    }
    Q_EMIT backgroundChanged();
}

void Pressable::setChecked(bool checked)
{
    if (checked == m_checked)
        return;
    m_checked = checked;
    Q_EMIT checkedChanged();
}

bool Pressable::visualFocus() const
{
    return hasActiveFocus()
        && (m_focusReason == Qt::TabFocusReason || m_focusReason == Qt::BacktabFocusReason
            || m_focusReason == Qt::ShortcutFocusReason);
}

void Pressable::mousePressEvent(QMouseEvent *event)
{
    setPressed(true);
    forceActiveFocus(Qt::MouseFocusReason);
    event->accept();
}

void Pressable::mouseMoveEvent(QMouseEvent *event)
{
    setPressed(contains(event->position()));
    event->accept();
}

void Pressable::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && contains(event->position());
    setPressed(false);
    event->accept();
    // The last thing done: whoever hears the click may delete this control.
    if (click)
        Q_EMIT clicked();
}

void Pressable::mouseUngrabEvent()
{
    setPressed(false);
}

void Pressable::hoverEnterEvent(QHoverEvent *event)
{
    setHovered(isEnabled());
    event->accept();
}

void Pressable::hoverLeaveEvent(QHoverEvent *event)
{
    setHovered(false);
    event->accept();
}

void Pressable::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Space) {
        event->ignore();
        return;
    }
    if (!event->isAutoRepeat()) {
        m_keyPress = true;
        setPressed(true);
    }
    event->accept();
}

void Pressable::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Space) {
        event->ignore();
        return;
    }
    event->accept();
    if (event->isAutoRepeat() || !m_keyPress)
        return;
    m_keyPress = false;
    setPressed(false);
    Q_EMIT clicked();
}

void Pressable::focusInEvent(QFocusEvent *event)
{
    // Coming back with the window (or from a popup) keeps the reason the focus first came for.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        m_focusReason = event->reason();
    QQuickItem::focusInEvent(event);
    Q_EMIT visualFocusChanged();
}

void Pressable::focusOutEvent(QFocusEvent *event)
{
    if (m_keyPress) {
        m_keyPress = false;
        setPressed(false);
    }
    QQuickItem::focusOutEvent(event);
    Q_EMIT visualFocusChanged();
}

void Pressable::itemChange(ItemChange change, const ItemChangeData &value)
{
    AccessibleItem::itemChange(change, value);
    if (change == ItemEnabledHasChanged && !value.boolValue) {
        m_keyPress = false;
        setPressed(false);
        setHovered(false);
    }
}

void Pressable::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    AccessibleItem::geometryChange(newGeometry, oldGeometry);
    for (QQuickItem *item : { m_content.data(), m_background.data() }) {
        if (item)
            item->setSize(newGeometry.size());
    }
}

void Pressable::setHovered(bool hovered)
{
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    Q_EMIT hoveredChanged();
}

void Pressable::setPressed(bool pressed)
{
    if (pressed == m_pressed)
        return;
    m_pressed = pressed;
    Q_EMIT pressedChanged();
}

void Pressable::place(QQuickItem *item)
{
    item->setParentItem(this);
    item->setPosition({ 0, 0 });
    item->setSize(size());
}

void Pressable::followContentSize()
{
    if (m_content)
        setImplicitSize(m_content->implicitWidth(), m_content->implicitHeight());
}
