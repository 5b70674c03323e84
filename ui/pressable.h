#pragma once

#include "ui/accessibleitem.h"

#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The behaviour every button of the window shares, without a look of its own: the pointer's
// hover and press, a click on release inside, Space pressed and released as a click, focus from
// Tab and from a click, and whether that focus came from the keyboard (`visualFocus`, which the
// focus ring shows). The look is the `contentItem` and an optional `background`, both filling
// the control; the control's implicit size is the content's. Roles, names and the actions a
// screen reader presses are set by each control in QML; a disabled control is announced so.
class Pressable : public AccessibleItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QQuickItem *contentItem READ contentItem WRITE setContentItem NOTIFY contentItemChanged)
    Q_PROPERTY(QQuickItem *background READ background WRITE setBackground NOTIFY backgroundChanged)
    Q_PROPERTY(bool checked READ checked WRITE setChecked NOTIFY checkedChanged)
    Q_PROPERTY(bool hovered READ hovered NOTIFY hoveredChanged)
    Q_PROPERTY(bool pressed READ pressed NOTIFY pressedChanged)
    Q_PROPERTY(bool visualFocus READ visualFocus NOTIFY visualFocusChanged)
public:
    explicit Pressable(QQuickItem *parent = nullptr);

    [[nodiscard]] QString text() const { return m_text; }
    void setText(const QString &text);
    [[nodiscard]] QQuickItem *contentItem() const { return m_content; }
    void setContentItem(QQuickItem *item);
    [[nodiscard]] QQuickItem *background() const { return m_background; }
    void setBackground(QQuickItem *item);
    // A plain flag for controls announced as check boxes; a click never changes it by itself.
    [[nodiscard]] bool checked() const { return m_checked; }
    void setChecked(bool checked);
    [[nodiscard]] bool hovered() const { return m_hovered; }
    [[nodiscard]] bool pressed() const { return m_pressed; }
    [[nodiscard]] bool visualFocus() const;

Q_SIGNALS:
    void textChanged();
    void contentItemChanged();
    void backgroundChanged();
    void checkedChanged();
    void hoveredChanged();
    void pressedChanged();
    void visualFocusChanged();
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;
    void hoverEnterEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void setHovered(bool hovered);
    void setPressed(bool pressed);
    void place(QQuickItem *item);
    void followContentSize();

    QString m_text;
    QPointer<QQuickItem> m_content;
    QPointer<QQuickItem> m_background;
    QMetaObject::Connection m_widthWatch;
    QMetaObject::Connection m_heightWatch;
    bool m_checked = false;
    bool m_hovered = false;
    bool m_pressed = false;
    bool m_keyPress = false;
    Qt::FocusReason m_focusReason = Qt::OtherFocusReason;
};
