#pragma once

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <functional>

// An item drawn with QPainter. Under the software renderer it draws straight into the window
// while the frame renders, through a render node, and keeps no picture between frames. On the
// other back-ends it draws into one image of its size in device pixels, shown as a texture: the
// image is handed to the texture and taken back before the next frame is drawn, so a
// window-sized drawing costs one window-sized image (a QQuickPaintedItem keeps two).
// `update()` asks for a new frame.
//
// Transparent by default. An opaque `fillColor` (the colour of what lies below) is painted first
// and makes the item opaque, which spares the renderer everything under it.
class Canvas : public QQuickItem
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor NOTIFY fillColorChanged)
public:
    // One frame's drawing, in item coordinates. It is made while the scene graph synchronises
    // with the items and may run later on the render thread, so it holds copies of what it needs.
    using Drawing = std::function<void(QPainter *)>;

    explicit Canvas(QQuickItem *parent = nullptr);

    [[nodiscard]] QColor fillColor() const { return m_fill; }
    void setFillColor(const QColor &color);

    // The drawing of the next frame, from the item's state now.
    [[nodiscard]] virtual Drawing drawing() = 0;
    // Draws the next frame at once.
    void paint(QPainter *painter) { drawing()(painter); }

Q_SIGNALS:
    void fillColorChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *data) override;

private:
    QSGNode *updateImageNode(QSGNode *old, QSize pixels);

    QColor m_fill = Qt::transparent;
    QImage m_image; // on the back-ends other than the software renderer
};
