#pragma once

#include <QQuickPaintedItem>
#include <QVariant>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

// The sidebar's wordmark used as a progress meter: the dim wordmark with the bright one revealed
// from the left up to `value` (the whole of it when `value` is absent). Without the artwork it
// shows the word "tavuri" in the display face. Changes of `value` slide with an ease-out of 0.3 s.
// Its height follows its width; it ignores the pointer.
class WordmarkMeter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // A number from 0 to 1, or undefined/null for absent.
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)
    // The bright part as drawn now, following `value` through its animation.
    Q_PROPERTY(double shownFraction READ shownFraction NOTIFY shownFractionChanged)
    Q_PROPERTY(bool hasArtwork READ hasArtwork CONSTANT)
public:
    explicit WordmarkMeter(QQuickItem *parent = nullptr);

    [[nodiscard]] QVariant value() const { return m_value; }
    void setValue(const QVariant &value);
    [[nodiscard]] double shownFraction() const { return m_shown; }
    [[nodiscard]] bool hasArtwork() const;

    // The fraction a value asks for: the number clamped to [0, 1], or 1 when absent.
    [[nodiscard]] static double targetFraction(const QVariant &value);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void valueChanged();
    void shownFractionChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void componentComplete() override;

private:
    void setShown(double fraction);

    QVariant m_value;
    double m_shown = 1;
    QVariantAnimation m_slide;
};
