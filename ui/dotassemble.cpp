#include "ui/dotassemble.h"

#include "ui/bundleresources.h"
#include "ui/canvas.h"
#include "ui/wordmark.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>

using namespace Qt::Literals::StringLiterals;

class DotAssembleCanvas : public Canvas
{
public:
    explicit DotAssembleCanvas(DotAssemble *owner) : Canvas(owner), m_owner(owner) { }

    [[nodiscard]] Drawing drawing() override
    {
        const QDateTime moment = m_owner->now();
        const double w = m_owner->width();
        const double h = w * DotMath::kAspect;
        const double ratio = window()->effectiveDevicePixelRatio();
        return
            [w, h, pictureOpacity = m_owner->pictureOpacityAt(moment),
                picture = BundleResources::picture(Wordmark::white.toString(), QSizeF(w * ratio, h * ratio).toSize()),
                squares = m_owner->squaresAt(moment), origin = m_origin](QPainter *painter) {
                const double opacity = painter->opacity();
                // The squares are laid out on the whole canvas; this item holds only the part of it shown.
                painter->translate(-DotMath::kCanvasMarginX - origin.x(), -DotMath::kCanvasMarginY - origin.y());
                painter->setRenderHint(QPainter::Antialiasing);
                painter->setRenderHint(QPainter::SmoothPixmapTransform);
                if (pictureOpacity > 0 && !picture.isNull()) {
                    painter->setOpacity(opacity * pictureOpacity);
                    painter->drawImage(QRectF(DotMath::kCanvasMarginX, DotMath::kCanvasMarginY, w, h), picture);
                }
                painter->setPen(Qt::NoPen);
                painter->setBrush(Qt::white);
                for (const DotMath::Square &square : squares) {
                    painter->setOpacity(opacity * square.opacity);
                    if (square.cornerRadius > 0.01)
                        painter->drawRoundedRect(square.rect, square.cornerRadius, square.cornerRadius);
                    else
                        painter->drawRect(square.rect);
                }
            };
    }

    // Where this item's top-left corner lies in the wordmark's own coordinates.
    void setOrigin(QPointF origin) { m_origin = origin; }

private:
    DotAssemble *m_owner;
    QPointF m_origin;
};

DotAssemble::DotAssemble(QQuickItem *parent) : QQuickItem(parent), m_canvas(new DotAssembleCanvas(this))
{
    connect(this, &QQuickItem::scaleChanged, this, &DotAssemble::layoutCanvas);
    layoutCanvas();
}

void DotAssemble::setStart(const QDateTime &moment)
{
    if (moment == m_start)
        return;
    m_start = moment;
    m_drawnProgress = 0;
    Q_EMIT startChanged();
    layoutCanvas();
}

void DotAssemble::setDuration(double seconds)
{
    if (seconds == m_duration)
        return;
    m_duration = seconds;
    Q_EMIT durationChanged();
    layoutCanvas();
}

void DotAssemble::setFrameTime(const QDateTime &moment)
{
    if (moment == m_frameTime)
        return;
    m_frameTime = moment;
    Q_EMIT frameTimeChanged();
    layoutCanvas();
}

QVariantList DotAssemble::cells()
{
    QVariantList list;
    for (const DotMath::Cell &cell : Wordmark::cells())
        list.append(QVariantMap { { u"c"_s, cell.c }, { u"r"_s, cell.r } });
    return list;
}

QDateTime DotAssemble::now() const
{
    return m_frameTime.isValid() ? m_frameTime : QDateTime::currentDateTimeUtc();
}

double DotAssemble::progressAt(const QDateTime &moment) const
{
    std::optional<double> since;
    if (m_start.isValid())
        since = double(m_start.msecsTo(moment)) / 1000.0;
    return DotMath::assembleProgress(since, m_duration);
}

double DotAssemble::pictureOpacityAt(const QDateTime &moment) const
{
    if (!m_start.isValid())
        return 0;
    return DotMath::pictureOpacity(progressAt(moment));
}

QList<DotMath::Square> DotAssemble::squaresAt(const QDateTime &moment) const
{
    if (!m_start.isValid())
        return {};
    return DotMath::assembleSquares(Wordmark::cells(), width(), progressAt(moment));
}

void DotAssemble::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry != oldGeometry)
        layoutCanvas();
}

void DotAssemble::layoutCanvas()
{
    const double w = width();
    const double h = w * DotMath::kAspect;
    setImplicitHeight(h);
    // Before the assembly begins there is nothing to draw, and no picture is kept for it.
    if (!m_start.isValid()) {
        m_canvas->setSize(QSizeF());
        return;
    }
    // The squares may start far outside the wordmark, but only the part of the canvas inside the
    // window is ever seen, and once they have landed only the wordmark's own frame: the painted
    // image covers no more than that.
    QRectF area(-DotMath::kCanvasMarginX, -DotMath::kCanvasMarginY, w + 2 * DotMath::kCanvasMarginX,
        h + 2 * DotMath::kCanvasMarginY);
    if (m_start.isValid() && progressAt(now()) >= 1)
        area = QRectF(0, 0, w, h);
    else if (const QQuickWindow *shown = window())
        area &= mapRectFromScene(QRectF(QPointF(0, 0), shown->size())).toAlignedRect();
    if (area.isEmpty())
        area = QRectF(0, 0, w, h);
    m_canvas->setOrigin(area.topLeft());
    m_canvas->setPosition(area.topLeft());
    m_canvas->setSize(area.size());
    m_canvas->update();
}

void DotAssemble::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemSceneChange) {
        disconnect(m_frameConnection);
        disconnect(m_widthConnection);
        disconnect(m_heightConnection);
        if (value.window) {
            m_widthConnection = connect(value.window, &QWindow::widthChanged, this, &DotAssemble::layoutCanvas);
            m_heightConnection = connect(value.window, &QWindow::heightChanged, this, &DotAssemble::layoutCanvas);
        }
        // While assembling, every rendered frame asks for the next one; afterwards nothing redraws.
        if (value.window)
            m_frameConnection = connect(value.window, &QQuickWindow::afterAnimating, this, &DotAssemble::onFrame);
    }
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange)
        layoutCanvas();
}

void DotAssemble::onFrame()
{
    if (!m_start.isValid() || m_frameTime.isValid() || !isVisible())
        return;
    // Until the picture has fully faded in, each frame schedules the next; the frame that reaches
    // the end draws the picture alone and asks for nothing more.
    if (m_drawnProgress < 1) {
        m_drawnProgress = progressAt(QDateTime::currentDateTimeUtc());
        if (m_drawnProgress >= 1)
            layoutCanvas();
        else
            m_canvas->update();
    }
}
