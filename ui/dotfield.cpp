#include "ui/dotfield.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGOpacityNode>
#include <QSGTexture>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Radii are drawn in steps of 1/8 point, from 0.25 up to the largest a dot can reach
// (5 at the corner plus 4.5 on the ripple ring).
constexpr int kRadiusSteps = 8;
constexpr int kFirstLevel = 2;
constexpr int kLastLevel = 76;
constexpr int kCell = 24;
constexpr int kAtlasColumns = 16;
// Opacity in steps of 1/85 (3/255): a step moves a small `bone` dot over `ink` by under three
// grey levels, which the eye does not see, and a dot is repainted a third as often as at 1/255.
constexpr int kOpacitySteps = 85;

QImage spriteAtlas()
{
    const int levels = kLastLevel - kFirstLevel + 1;
    const int rows = (levels + kAtlasColumns - 1) / kAtlasColumns;
    QImage atlas(kAtlasColumns * kCell, rows * kCell, QImage::Format_ARGB32_Premultiplied);
    atlas.fill(Qt::transparent);
    QPainter painter(&atlas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgbF(0.953f, 0.937f, 0.91f));
    for (int level = kFirstLevel; level <= kLastLevel; ++level) {
        const int index = level - kFirstLevel;
        const QPointF centre(
            (index % kAtlasColumns) * kCell + kCell / 2.0, (index / kAtlasColumns) * kCell + kCell / 2.0);
        const double radius = double(level) / kRadiusSteps;
        painter.drawEllipse(centre, radius, radius);
    }
    return atlas;
}

// The side of the square a sprite covers. Every dot covers its whole 24-point cell: neighbouring
// repainted cells then join into few large rectangles, which the software renderer handles far
// faster than many small ones.
int spriteSide(int)
{
    return kCell;
}

QRectF spriteRect(int level)
{
    const int index = level - kFirstLevel;
    const int side = spriteSide(level);
    const double inset = (kCell - side) / 2.0;
    return QRectF((index % kAtlasColumns) * kCell + inset, (index / kAtlasColumns) * kCell + inset, side, side);
}

class FieldNode : public QSGNode
{
public:
    struct Dot
    {
        QSGOpacityNode *opacity = nullptr;
        QSGImageNode *image = nullptr;
        int level = -1; // -1: not drawn
        int alpha = -1; // opacity in steps of 1/kOpacitySteps
    };

    std::unique_ptr<QSGTexture> texture;
    QSizeF size;
    std::vector<Dot> dots;
};

} // namespace

DotField::DotField(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(kFrameIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &DotField::nextFrame);
}

DotField::~DotField() = default;

void DotField::setSpeed(double speed)
{
    if (speed == m_speed)
        return;
    m_speed = speed;
    Q_EMIT speedChanged();
    nextFrame();
}

void DotField::setRippleAt(const QDateTime &moment)
{
    if (moment == m_rippleAt)
        return;
    m_rippleAt = moment;
    Q_EMIT rippleAtChanged();
    nextFrame();
}

void DotField::setFrameTime(const QDateTime &moment)
{
    if (moment == m_frameTime)
        return;
    m_frameTime = moment;
    Q_EMIT frameTimeChanged();
    updateTimer();
    update();
}

QList<DotMath::Dot> DotField::dotsAt(const QDateTime &moment) const
{
    std::optional<double> sinceRipple;
    if (m_rippleAt.isValid())
        sinceRipple = double(m_rippleAt.msecsTo(moment)) / 1000.0;
    return DotMath::fieldDots(width(), height(), DotMath::referenceSeconds(moment), m_speed, sinceRipple);
}

int DotField::frameIntervalAt(const QDateTime &moment) const
{
    const bool rippling = m_rippleAt.isValid() && m_rippleAt.msecsTo(moment) < qint64(DotMath::kRippleSeconds * 1000);
    return m_speed > 1 || rippling ? kFrameIntervalMs : kRestingFrameIntervalMs;
}

void DotField::nextFrame()
{
    update();
    if (m_timer.isActive())
        m_timer.setInterval(frameIntervalAt(QDateTime::currentDateTimeUtc()));
}

void DotField::updateTimer()
{
    const bool shown = m_window && isVisible() && m_window->isVisible() && m_window->visibility() != QWindow::Minimized
        && m_window->visibility() != QWindow::Hidden;
    const bool run = shown && !m_frameTime.isValid();
    if (run == m_timer.isActive())
        return;
    if (run) {
        m_timer.start(frameIntervalAt(QDateTime::currentDateTimeUtc()));
        update();
    } else {
        m_timer.stop();
    }
    Q_EMIT animatingChanged();
}

void DotField::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemSceneChange) {
        disconnect(m_visibilityConnection);
        m_window = value.window;
        if (m_window)
            m_visibilityConnection = connect(m_window, &QWindow::visibilityChanged, this, &DotField::updateTimer);
        updateTimer();
    } else if (change == ItemVisibleHasChanged) {
        updateTimer();
    }
    QQuickItem::itemChange(change, value);
}

void DotField::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

void DotField::releaseResources()
{
    m_timer.stop();
}

QSGNode *DotField::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *node = static_cast<FieldNode *>(old);
    if (width() <= 0 || height() <= 0) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = new FieldNode;
        node->texture.reset(window()->createTextureFromImage(spriteAtlas()));
    }
    const QList<DotMath::Dot> dots = dotsAt(m_frameTime.isValid() ? m_frameTime : QDateTime::currentDateTimeUtc());
    if (node->size != size() || node->dots.size() != size_t(dots.size())) {
        node->removeAllChildNodes();
        for (FieldNode::Dot &dot : node->dots)
            delete dot.opacity; // and its image node with it
        node->dots.assign(size_t(dots.size()), {});
        node->size = size();
    }
    for (qsizetype i = 0; i < dots.size(); ++i) {
        const DotMath::Dot &dot = dots.at(i);
        FieldNode::Dot &shown = node->dots[size_t(i)];
        const int level
            = dot.drawn() ? std::clamp(int(std::lround(dot.radius * kRadiusSteps)), kFirstLevel, kLastLevel) : -1;
        const int alpha = level < 0 ? 0 : int(std::lround(dot.opacity * kOpacitySteps));
        if (!shown.opacity) {
            shown.opacity = new QSGOpacityNode;
            shown.image = window()->createImageNode();
            shown.image->setTexture(node->texture.get());
            shown.image->setFiltering(QSGTexture::Nearest);
            shown.opacity->appendChildNode(shown.image);
            node->appendChildNode(shown.opacity);
        }
        if (level != shown.level && level >= 0) {
            const double side = spriteSide(level);
            shown.image->setSourceRect(spriteRect(level));
            shown.image->setRect(QRectF(dot.x - side / 2, dot.y - side / 2, side, side));
        }
        if (alpha != shown.alpha || (level < 0) != (shown.level < 0))
            shown.opacity->setOpacity(level < 0 ? 0.0 : double(alpha) / kOpacitySteps);
        shown.level = level;
        shown.alpha = alpha;
    }
    return node;
}
