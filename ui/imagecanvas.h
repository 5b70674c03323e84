#pragma once

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// An item drawn with QPainter into one image of its size in device pixels, which the scene graph
// shows as it is on every back-end. Unlike a QQuickPaintedItem, which under the software renderer
// keeps two such images (the one on screen and the one being painted), it hands its only image to
// the texture and takes it back before painting the next frame: a window-sized drawing costs one
// window-sized image. `update()` asks for a new frame.
//
// Transparent by default. An opaque `fillColor` (the colour of what lies below) is painted first
// and makes the item opaque, which spares the renderer everything under it.
class ImageCanvas : public QQuickItem
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor NOTIFY fillColorChanged)
public:
    explicit ImageCanvas(QQuickItem *parent = nullptr);

    [[nodiscard]] QColor fillColor() const { return m_fill; }
    void setFillColor(const QColor &color);

    // Draws one frame, in item coordinates; the painter is already scaled to device pixels.
    virtual void paint(QPainter *painter) = 0;

Q_SIGNALS:
    void fillColorChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *data) override;

private:
    QColor m_fill = Qt::transparent;
    QImage m_image;
};
