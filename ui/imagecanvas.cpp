#include "ui/imagecanvas.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>

ImageCanvas::ImageCanvas(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

ImageCanvas::~ImageCanvas()
{
    delete m_texture;
}

void ImageCanvas::setFillColor(const QColor &color)
{
    if (color == m_fill)
        return;
    m_fill = color;
    Q_EMIT fillColorChanged();
    update();
}

QSGNode *ImageCanvas::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(old);
    const double ratio = window()->effectiveDevicePixelRatio();
    const QSize pixels = (size() * ratio).toSize();
    // The last texture shares the image; letting it go first leaves the image to paint in place.
    // The node still points at it until it gets the next one, further down in this same call.
    delete m_texture;
    m_texture = nullptr;
    if (pixels.isEmpty()) {
        delete node;
        m_image = QImage();
        return nullptr;
    }
    // An opaque texture is made from an RGB32 image as it is; from any other format it would be
    // converted, that is copied, on every frame.
    const bool opaque = m_fill.alpha() == 255;
    const QImage::Format format = opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
    if (m_image.size() != pixels || m_image.format() != format)
        m_image = QImage(pixels, format);
    m_image.setDevicePixelRatio(ratio);
    m_image.fill(opaque ? m_fill : QColor(Qt::transparent));
    {
        QPainter painter(&m_image);
        paint(&painter);
    }
    m_texture = window()->createTextureFromImage(
        m_image, opaque ? QQuickWindow::TextureIsOpaque : QQuickWindow::CreateTextureOptions());
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(false);
        node->setFiltering(QSGTexture::Linear);
    }
    node->setTexture(m_texture);
    node->setRect(boundingRect());
    return node;
}

void ImageCanvas::releaseResources()
{
    delete m_texture;
    m_texture = nullptr;
}
