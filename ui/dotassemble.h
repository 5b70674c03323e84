#pragma once

#include "ui/dotmath.h"

#include <QDateTime>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class DotAssembleCanvas;

// The start-up wordmark: white squares fly in from random directions and settle into the
// 60 × 31 cell rendering of the wordmark, then the wordmark picture fades in over them. The item
// is the wordmark's frame (its height follows its width); the squares are drawn on a canvas that
// reaches far beyond it and ignores the pointer. Redrawn on every frame only while assembling.
class DotAssemble : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QDateTime start READ start WRITE setStart NOTIFY startChanged)
    Q_PROPERTY(double duration READ duration WRITE setDuration NOTIFY durationChanged)
    Q_PROPERTY(QDateTime frameTime READ frameTime WRITE setFrameTime NOTIFY frameTimeChanged)
    Q_PROPERTY(int cols READ cols CONSTANT)
public:
    explicit DotAssemble(QQuickItem *parent = nullptr);

    [[nodiscard]] QDateTime start() const { return m_start; }
    void setStart(const QDateTime &moment);
    [[nodiscard]] double duration() const { return m_duration; }
    void setDuration(double seconds);
    // A fixed moment to draw instead of the current time; invalid follows the clock.
    [[nodiscard]] QDateTime frameTime() const { return m_frameTime; }
    void setFrameTime(const QDateTime &moment);

    [[nodiscard]] static int cols() { return DotMath::kCols; }
    [[nodiscard]] Q_INVOKABLE static double hash(qint64 a, qint64 b) { return DotMath::hash(a, b); }
    // The cells of the white wordmark, as a list of {c, r} objects.
    [[nodiscard]] Q_INVOKABLE static QVariantList cells();

    // The progress and what is drawn at `moment`.
    [[nodiscard]] double progressAt(const QDateTime &moment) const;
    [[nodiscard]] double pictureOpacityAt(const QDateTime &moment) const;
    [[nodiscard]] QList<DotMath::Square> squaresAt(const QDateTime &moment) const;

    [[nodiscard]] QDateTime now() const;

Q_SIGNALS:
    void startChanged();
    void durationChanged();
    void frameTimeChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void layoutCanvas();
    void onFrame();

    QDateTime m_start;
    double m_duration = 1.9;
    QDateTime m_frameTime;
    DotAssembleCanvas *m_canvas = nullptr;
    double m_drawnProgress = 0;
    QMetaObject::Connection m_frameConnection;
    QMetaObject::Connection m_widthConnection;
    QMetaObject::Connection m_heightConnection;
};
