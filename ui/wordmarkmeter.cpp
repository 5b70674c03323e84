/*
 * Draws a wordmark as a progress bar: a dim picture in full, then the left part of a bright one
 * over it. A new value becomes a target fraction, the animation moves the shown fraction towards
 * it, and every step that changes it schedules a repaint. Before the item is complete or in a
 * window, the fraction jumps to the target instead.
 */
#include "ui/wordmarkmeter.h"

#include "ui/bundleresources.h"
#include "ui/dotmath.h"
#include "ui/easing.h"
#include "ui/wordmark.h"

#include <QFont>
#include <QPainter>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

WordmarkMeter::WordmarkMeter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    m_slide.setDuration(300);
    m_slide.setEasingCurve(easeOut());
    connect(&m_slide, &QVariantAnimation::valueChanged, this,
        [this](const QVariant &fraction) { setShown(fraction.toDouble()); });
}

double WordmarkMeter::targetFraction(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return 1;
    bool ok = false;
    const double number = value.toDouble(&ok);
    // Text that is no number counts as absent and gives 1. NaN has to be caught here because
    // std::clamp would let it through: its comparisons are all false.
    if (!ok || std::isnan(number))
        return 1;
    return std::clamp(number, 0.0, 1.0);
}

void WordmarkMeter::setValue(const QVariant &value)
{
    if (value == m_value && value.isValid() == m_value.isValid())
        return;
    m_value = value;
    Q_EMIT valueChanged();
    const double target = targetFraction(value);
    if (!isComponentComplete() || !window()) {
        setShown(target);
        return;
    }
    // start() does nothing on a running animation, so it is stopped first. Starting from the
    // fraction now drawn avoids a jump: a slide from 0 to 0.8 interrupted at 0.4 by a new value of
    // 0.2 goes on from 0.4 down to 0.2.
    m_slide.stop();
    m_slide.setStartValue(m_shown);
    m_slide.setEndValue(target);
    m_slide.start();
}

void WordmarkMeter::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    // The initial value appears at once, without a slide.
    setShown(targetFraction(m_value));
}

void WordmarkMeter::setShown(double fraction)
{
    if (fraction == m_shown)
        return;
    m_shown = fraction;
    Q_EMIT shownFractionChanged();
    update();
}

bool WordmarkMeter::hasArtwork() const
{
    return BundleResources::hasPicture(Wordmark::white.toString())
        && BundleResources::hasPicture(Wordmark::dim.toString());
}

void WordmarkMeter::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // Reacts to width alone, so the height change that may follow from the new implicit height
    // does not set it again.
    if (newGeometry.width() != oldGeometry.width())
        setImplicitHeight(newGeometry.width() * DotMath::kAspect);
}

void WordmarkMeter::paint(QPainter *painter)
{
    const double w = width();
    const double h = w * DotMath::kAspect;
    // Centred vertically: with an item height of 50 and a picture height of 40, the top is at 5.
    const QRectF frame(0, (height() - h) / 2, w, h);
    // Pictures at the size they are drawn: one pixel of each per pixel of the texture.
    const QSize pixels = (frame.size() * (window() ? window()->effectiveDevicePixelRatio() : 1)).toSize();
    const QImage white = BundleResources::picture(Wordmark::white.toString(), pixels);
    const QImage dim = BundleResources::picture(Wordmark::dim.toString(), pixels);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // One missing picture is enough for the text fallback, since the meter needs both layers.
    if (white.isNull() || dim.isNull()) {
        QFont font(u"DotGothic16"_s);
        font.setPixelSize(28);
        painter->setFont(font);
        painter->setPen(Qt::white);
        painter->drawText(boundingRect(), Qt::AlignCenter, u"tavuri"_s);
        return;
    }
    painter->drawImage(frame, dim);
    if (m_shown <= 0)
        return;
    const QRectF bright(frame.left(), frame.top(), w * m_shown, h);
    // The source is cropped by the same fraction as the target, so the bright letters lie exactly
    // over the dim ones instead of being squeezed. At 0.25 and a width of 120, the left quarter of
    // the picture fills the first 30 units.
    const QRectF source(0, 0, white.width() * m_shown, white.height());
    painter->drawImage(bright, white, source);
}
