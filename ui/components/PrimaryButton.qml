import QtQuick
import Tavuri.Components

// The main call to action: `text` in bold 14 `ink` on a `paper` capsule of radius 9 that turns
// `bone` under the pointer; 0.35 opacity and no clicks when disabled. Clicks arrive as clicked().
Pressable {
    id: root

    opacity: enabled ? 1 : 0.35

    Accessible.role: Accessible.Button
    Accessible.name: text
    // A screen reader's press does what a click does: the control lists a press action because
    // it has this function (an Accessible.onPressAction handler would list a second one), and a
    // disabled control is announced as unavailable and does nothing.
    function accessiblePressAction() { if (root.enabled) root.clicked() }

    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: PressStyle {
        pressed: root.pressed
        implicitWidth: label.implicitWidth + 44
        implicitHeight: label.implicitHeight + 18

        Rectangle {
            objectName: "fill"
            anchors.fill: parent
            radius: 9
            color: root.hovered && root.enabled ? Theme.bone : Theme.paper
            Behavior on color {
                ColorAnimation { duration: 120; easing.type: Easing.Bezier; easing.bezierCurve: Theme.easeOut }
            }
        }
        Text {
            id: label
            anchors.centerIn: parent
            text: root.text
            font: Theme.bodyFont(14, true)
            color: Theme.ink
        }
    }

    FocusRing { control: root; controlRadius: 9 }
}
