#include "ui/canvas.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRenderNode>
#include <QSGRendererInterface>

namespace {

// Under the software renderer: draws the frame into the window's own picture while it renders.
class PaintingNode final : public QSGRenderNode
{
public:
    explicit PaintingNode(QQuickWindow *window) : m_window(window) { }

    void set(const QRectF &rect, const QColor &fill, Canvas::Drawing drawing)
    {
        m_rect = rect;
        m_fill = fill;
        m_drawing = std::move(drawing);
        markDirty(QSGNode::DirtyMaterial);
    }

    [[nodiscard]] StateFlags changedStates() const override { return {}; }
    [[nodiscard]] RenderingFlags flags() const override
    {
        RenderingFlags flags = BoundedRectRendering | DepthAwareRendering;
        if (m_fill.alpha() == 255)
            flags |= OpaqueRendering;
        return flags;
    }
    [[nodiscard]] QRectF rect() const override { return m_rect; }

    void render(const RenderState *state) override
    {
        auto *painter = static_cast<QPainter *>(
            m_window->rendererInterface()->getResource(m_window, QSGRendererInterface::PainterResource));
        if (!painter || !m_drawing)
            return;
        painter->save();
        // The clip is in window coordinates, so it goes before the item's transform.
        if (const QRegion *clip = state->clipRegion(); clip && !clip->isEmpty())
            painter->setClipRegion(*clip, Qt::ReplaceClip);
        painter->setTransform(matrix()->toTransform());
        painter->setOpacity(inheritedOpacity());
        if (m_fill.alpha() == 255)
            painter->fillRect(m_rect, m_fill);
        m_drawing(painter);
        painter->restore();
    }

private:
    QQuickWindow *m_window;
    QRectF m_rect;
    QColor m_fill;
    Canvas::Drawing m_drawing;
};

// On the other back-ends: the image node that shows the texture, and the texture itself, which
// the scene graph thus destroys with the node, on its own thread.
class ImageNode final : public QSGNode
{
public:
    explicit ImageNode(QSGImageNode *image) : image(image)
    {
        image->setOwnsTexture(false);
        image->setFiltering(QSGTexture::Linear);
        appendChildNode(image);
    }
    ~ImageNode() override { delete texture; }

    ImageNode(const ImageNode &) = delete;
    ImageNode &operator=(const ImageNode &) = delete;

    QSGImageNode *image; // a child, deleted with this node
    QSGTexture *texture = nullptr;
};

} // namespace

Canvas::Canvas(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void Canvas::setFillColor(const QColor &color)
{
    if (color == m_fill)
        return;
    m_fill = color;
    Q_EMIT fillColorChanged();
    update();
}

QSGNode *Canvas::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    const QSize pixels = (size() * window()->effectiveDevicePixelRatio()).toSize();
    if (pixels.isEmpty()) {
        delete old;
        m_image = QImage();
        return nullptr;
    }
    if (window()->rendererInterface()->graphicsApi() != QSGRendererInterface::Software)
        return updateImageNode(old, pixels);
    auto *node = static_cast<PaintingNode *>(old);
    if (!node)
        node = new PaintingNode(window());
    node->set(boundingRect(), m_fill, drawing());
    return node;
}

QSGNode *Canvas::updateImageNode(QSGNode *old, QSize pixels)
{
    auto *node = static_cast<ImageNode *>(old);
    if (!node)
        node = new ImageNode(window()->createImageNode());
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
    m_image.setDevicePixelRatio(window()->effectiveDevicePixelRatio());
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
