#pragma once

#include <QEasingCurve>

// The platform's standard ease-out timing curve, cubic-bezier(0, 0, 0.58, 1).
[[nodiscard]] inline QEasingCurve easeOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}
