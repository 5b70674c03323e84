#include "ui/dotfield.h"

#include <QPainter>
#include <QQuickWindow>

#include <cmath>

namespace {

// Radii are drawn in steps of 1/8 point, from 0.25 up to the largest a dot can reach
// (5 at the corner plus 4.5 on the ripple ring).
constexpr int kRadiusSteps = 8;
constexpr int kFirstLevel = 2;
constexpr int kLastLevel = 76;
constexpr int kCell = 24;
constexpr int kAtlasColumns = 16;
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
        const int column = index % kAtlasColumns;
        const int row = index / kAtlasColumns;
        const QPointF centre(column * kCell + kCell / 2.0, row * kCell + kCell / 2.0);
        const double radius = double(level) / kRadiusSteps;
        painter.drawEllipse(centre, radius, radius);
    }
    return atlas;
}

// The side of the square a sprite covers: the circle and its anti-aliased rim, even so that it
// centres on the dot's whole-number centre.
int spriteSide(int level)
{
    return 2 * int(std::ceil(double(level) / kRadiusSteps + 1));
}

QRectF spriteRect(int level)
{
    const int index = level - kFirstLevel;
    const int side = spriteSide(level);
    const double inset = (kCell - side) / 2.0;
    const int column = index % kAtlasColumns;
    const int row = index / kAtlasColumns;
    return QRectF(column * kCell + inset, row * kCell + inset, side, side);
}

} // namespace

DotField::DotField(QQuickItem *parent) : Canvas(parent), m_sprites(spriteAtlas())
{
    connect(&m_timer, &FrameTimer::timeout, this, &DotField::nextFrame);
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

std::chrono::nanoseconds DotField::frameIntervalAt(const QDateTime &moment) const
{
    const bool rippling = m_rippleAt.isValid() && m_rippleAt.msecsTo(moment) < qint64(DotMath::kRippleSeconds * 1000);
    return m_speed > 1 || rippling ? kFrameInterval : kRestingFrameInterval;
}

void DotField::nextFrame()
{
    update();
    if (m_timer.isActive())
        m_timer.setPeriod(frameIntervalAt(QDateTime::currentDateTimeUtc()));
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
    Canvas::itemChange(change, value);
}

void DotField::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    Canvas::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

void DotField::releaseResources()
{
    m_timer.stop();
}

Canvas::Drawing DotField::drawing()
{
    QList<DotMath::Dot> dots = dotsAt(m_frameTime.isValid() ? m_frameTime : QDateTime::currentDateTimeUtc());
    return [dots = std::move(dots), sprites = m_sprites](QPainter *painter) {
        const double opacity = painter->opacity();
        // A frame that repaints a small part of the window (a spinner's step, a button under the
        // pointer) draws the dots of that part only.
        const QRectF clip = painter->hasClipping() ? painter->clipBoundingRect() : QRectF();
        for (const DotMath::Dot &dot : dots) {
            if (!dot.drawn())
                continue;
            const int level = std::clamp(int(std::lround(dot.radius * kRadiusSteps)), kFirstLevel, kLastLevel);
            const QRectF source = spriteRect(level);
            const QRectF target(QPointF(dot.x - source.width() / 2, dot.y - source.height() / 2), source.size());
            if (!clip.isNull() && !clip.intersects(target))
                continue;
            painter->setOpacity(opacity * dot.opacity);
            painter->drawImage(target.topLeft(), sprites, source);
        }
    };
}
