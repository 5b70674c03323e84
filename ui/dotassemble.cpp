#include "ui/dotassemble.h"

#include "ui/bundleresources.h"
#include "ui/wordmark.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>

using namespace Qt::Literals::StringLiterals;

class DotAssembleCanvas : public QQuickPaintedItem
{
public:
    explicit DotAssembleCanvas(DotAssemble *owner) : QQuickPaintedItem(owner), m_owner(owner) { setAntialiasing(true); }

    void paint(QPainter *painter) override
    {
        const QDateTime moment = m_owner->now();
        const double w = m_owner->width();
        const double h = w * DotMath::kAspect;
        const double a = m_owner->pictureOpacityAt(moment);
        const QImage picture = BundleResources::picture(Wordmark::white.toString());
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        if (a > 0 && !picture.isNull()) {
            painter->setOpacity(a);
            painter->drawImage(QRectF(DotMath::kCanvasMarginX, DotMath::kCanvasMarginY, w, h), picture);
        }
        painter->setPen(Qt::NoPen);
        painter->setBrush(Qt::white);
        for (const DotMath::Square &square : m_owner->squaresAt(moment)) {
            painter->setOpacity(square.opacity);
            if (square.cornerRadius > 0.01)
                painter->drawRoundedRect(square.rect, square.cornerRadius, square.cornerRadius);
            else
                painter->drawRect(square.rect);
        }
    }

private:
    DotAssemble *m_owner;
};

DotAssemble::DotAssemble(QQuickItem *parent) : QQuickItem(parent), m_canvas(new DotAssembleCanvas(this))
{
    layoutCanvas();
}

void DotAssemble::setStart(const QDateTime &moment)
{
    if (moment == m_start)
        return;
    m_start = moment;
    m_drawnProgress = 0;
    Q_EMIT startChanged();
    m_canvas->update();
}

void DotAssemble::setDuration(double seconds)
{
    if (seconds == m_duration)
        return;
    m_duration = seconds;
    Q_EMIT durationChanged();
    m_canvas->update();
}

void DotAssemble::setFrameTime(const QDateTime &moment)
{
    if (moment == m_frameTime)
        return;
    m_frameTime = moment;
    Q_EMIT frameTimeChanged();
    m_canvas->update();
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
    if (newGeometry.width() != oldGeometry.width())
        layoutCanvas();
}

void DotAssemble::layoutCanvas()
{
    const double w = width();
    setImplicitHeight(w * DotMath::kAspect);
    m_canvas->setPosition(QPointF(-DotMath::kCanvasMarginX, -DotMath::kCanvasMarginY));
    m_canvas->setSize(QSizeF(w + 2 * DotMath::kCanvasMarginX, w * DotMath::kAspect + 2 * DotMath::kCanvasMarginY));
    m_canvas->update();
}

void DotAssemble::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemSceneChange) {
        disconnect(m_frameConnection);
        // While assembling, every rendered frame asks for the next one; afterwards nothing redraws.
        if (value.window)
            m_frameConnection = connect(value.window, &QQuickWindow::afterAnimating, this, &DotAssemble::onFrame);
    }
    QQuickItem::itemChange(change, value);
}

void DotAssemble::onFrame()
{
    if (!m_start.isValid() || m_frameTime.isValid() || !isVisible())
        return;
    // Until the picture has fully faded in, each frame schedules the next; the frame that reaches
    // the end draws the picture alone and asks for nothing more.
    if (m_drawnProgress < 1) {
        m_drawnProgress = progressAt(QDateTime::currentDateTimeUtc());
        m_canvas->update();
    }
}
