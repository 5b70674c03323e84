import QtQuick

// The pressable look: the label (everything inside) shrinks to 0.96 about its centre while
// `pressed`, easing out over 0.1 s. Used as the contentItem of a button.
Item {
    id: root
    property bool pressed: false

    scale: pressed ? 0.96 : 1
    Behavior on scale {
        enabled: !Theme.reduceMotion
        NumberAnimation { duration: 100; easing.type: Easing.Bezier; easing.bezierCurve: Theme.easeOut }
    }
}
