#include "ui/imagecanvas.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>

namespace {

// The canvas's node: the image node that shows the texture, and the texture itself, which the
// scene graph thus destroys with the node, on its own thread.
class CanvasNode final : public QSGNode
{
public:
    explicit CanvasNode(QSGImageNode *image) : image(image)
    {
        image->setOwnsTexture(false);
        image->setFiltering(QSGTexture::Linear);
        appendChildNode(image);
    }
    ~CanvasNode() override { delete texture; }

    CanvasNode(const CanvasNode &) = delete;
    CanvasNode &operator=(const CanvasNode &) = delete;

    QSGImageNode *image; // a child, deleted with this node
    QSGTexture *texture = nullptr;
};

} // namespace

ImageCanvas::ImageCanvas(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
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
    auto *node = static_cast<CanvasNode *>(old);
    const double ratio = window()->effectiveDevicePixelRatio();
    const QSize pixels = (size() * ratio).toSize();
    if (pixels.isEmpty()) {
        delete node;
        m_image = QImage();
        return nullptr;
    }
    if (!node)
        node = new CanvasNode(window()->createImageNode());
    // The last texture shares the image; letting it go first leaves the image to paint in place.
    // The image node still points at it until it gets the next one, further down in this call.
    delete node->texture;
    node->texture = nullptr;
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
    node->texture = window()->createTextureFromImage(
        m_image, opaque ? QQuickWindow::TextureIsOpaque : QQuickWindow::CreateTextureOptions());
    node->image->setTexture(node->texture);
    node->image->setRect(boundingRect());
    return node;
}
