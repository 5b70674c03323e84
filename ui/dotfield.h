#pragma once

#include "ui/canvas.h"
#include "ui/dotmath.h"
#include "ui/frametimer.h"

#include <QDateTime>
#include <QImage>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <chrono>

// The living background: a grid of small `bone` dots breathing in a diagonal wave, swelling
// toward the top-right corner, with a bright ring sent across by a ripple. Redraws at most 30
// times a second, and not at all while it or its window is hidden or minimised. It ignores the
// pointer, so clicks reach the views below.
//
// The dots are stamped from pre-drawn anti-aliased circles (radii in 1/8-point steps), straight
// into the window under the software renderer and into the item's own image elsewhere (see
// Canvas). Transparent by default; placed on the window's background, give it that colour as
// `fillColor`, which makes it opaque and spares the renderer the background below it.
class DotField : public Canvas
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double speed READ speed WRITE setSpeed NOTIFY speedChanged)
    Q_PROPERTY(QDateTime rippleAt READ rippleAt WRITE setRippleAt NOTIFY rippleAtChanged)
    // A fixed moment to draw instead of the current time (for pictures of a given moment);
    // invalid, the default, follows the clock.
    Q_PROPERTY(QDateTime frameTime READ frameTime WRITE setFrameTime NOTIFY frameTimeChanged)
    Q_PROPERTY(bool animating READ animating NOTIFY animatingChanged)
public:
    explicit DotField(QQuickItem *parent = nullptr);
    ~DotField() override;

    [[nodiscard]] Drawing drawing() override;

    [[nodiscard]] double speed() const { return m_speed; }
    void setSpeed(double speed);
    [[nodiscard]] QDateTime rippleAt() const { return m_rippleAt; }
    void setRippleAt(const QDateTime &moment);
    [[nodiscard]] QDateTime frameTime() const { return m_frameTime; }
    void setFrameTime(const QDateTime &moment);
    // True while the redraw timer runs: shown in a visible, not minimised window, following the clock.
    [[nodiscard]] bool animating() const { return m_timer.isActive(); }

    // The dots this field draws at `moment` with its current size, speed and ripple.
    [[nodiscard]] QList<DotMath::Dot> dotsAt(const QDateTime &moment) const;

    // Time between two redraws: never under 1/30 s. The resting wave (speed at most 1, no ripple
    // running) changes so slowly that in 0.15 s no dot grows by more than one step of its sprites
    // (1/8 point; at most 5 × 0.35 × 0.45 points a second) nor brightens by more than one level of
    // colour (an opacity of at most 0.06 × 0.45 a second over the ink): more frames would draw the
    // same picture, each repainting the whole window under it.
    static constexpr std::chrono::nanoseconds kFrameInterval { 33'333'334 };
    static constexpr std::chrono::nanoseconds kRestingFrameInterval = std::chrono::milliseconds(150);
    static_assert(kFrameInterval * 30 >= std::chrono::seconds(1), "at most 30 redraws a second");
    [[nodiscard]] std::chrono::nanoseconds frameIntervalAt(const QDateTime &moment) const;

Q_SIGNALS:
    void speedChanged();
    void rippleAtChanged();
    void frameTimeChanged();
    void animatingChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void releaseResources() override;

private:
    void updateTimer();
    void nextFrame();

    double m_speed = 0.8;
    QDateTime m_rippleAt;
    QDateTime m_frameTime;
    FrameTimer m_timer;
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_visibilityConnection;
    QImage m_sprites;
};
