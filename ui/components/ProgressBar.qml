import QtQuick

// A thin determinate progress line, 4 high and as wide as offered: a `graphite` 0.35 track and a
// `paper` fill from the leading edge, never narrower than a 6-wide dot; the fill eases out over
// 0.25 s when `value` changes.
Item {
    id: root
    property real value: 0
    readonly property real fillWidth: Math.max(value * width, 6)

    implicitHeight: 4
    Accessible.role: Accessible.ProgressBar
    //: A percentage, read out for a progress line; %1 is the number.
    Accessible.name: qsTr("%1%").arg(Math.round(Math.max(0, Math.min(1, value)) * 100))

    Rectangle {
        objectName: "track"
        anchors.fill: parent
        radius: height / 2
        color: Theme.faded(Theme.graphite, 0.35)
    }
    Rectangle {
        objectName: "fill"
        x: LayoutMirroring.enabled ? root.width - width : 0
        height: parent.height
        width: root.fillWidth
        radius: height / 2
        color: Theme.paper
        Behavior on width {
            enabled: !Theme.reduceMotion
            NumberAnimation { duration: 250; easing.type: Easing.Bezier; easing.bezierCurve: Theme.easeOut }
        }
    }
}
