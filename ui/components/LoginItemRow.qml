import QtQuick
import Tavuri.Components

// The "Open at login" switch row of the sidebar: a mini switch tinted `bone` over one line of
// small print. It owns its LoginItem and reads the registration again whenever it appears, so a
// change made elsewhere shows the next time the row is shown. What the row says comes from the
// item; a flip asks the item to change, and the switch then follows the item's real state.
Column {
    id: root

    spacing: 4

    LoginItem { id: item }

    Component.onCompleted: item.refresh()
    onVisibleChanged: if (visible) item.refresh()

    Pressable {
        id: toggle
        objectName: "toggle"

        // The switch shows `item.enabled`, and a click asks for the opposite, which the item then
        // reports; it is announced as a check box.
        checked: item.enabled
        enabled: !item.onDiskImage
        text: qsTr("Open at login")

        function flip() { if (enabled) item.set(!item.enabled) }
        onClicked: flip()

        Accessible.role: Accessible.CheckBox
        Accessible.name: text
        // The note below it, read with the switch.
        Accessible.description: item.footnote
        Accessible.checkable: true
        Accessible.checked: checked
        // A check box lists Toggle and Press; Qt calls these functions for them, where
        // Accessible.on…Action handlers would list each a second time (see PrimaryButton.qml).
        function accessibleToggleAction() { flip() }
        function accessiblePressAction() { flip() }

        // The label, then the track 8 to its right, at the control's right edge.
        contentItem: Item {
            implicitWidth: label.implicitWidth + 8 + track.implicitWidth
            implicitHeight: Math.max(label.implicitHeight, track.implicitHeight)

            Text {
                id: label
                objectName: "label"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: toggle.text
                font: Theme.bodyFont(12, false)
                color: item.onDiskImage ? Theme.graphite : Theme.faded(Theme.bone, 0.8)
            }

            Rectangle {
                id: track
                objectName: "track"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: 26
                implicitHeight: 15
                radius: height / 2
                color: toggle.checked ? Theme.bone : Theme.faded(Theme.graphite, 0.45)
                opacity: toggle.enabled ? 1 : 0.45
                Behavior on color {
                    ColorAnimation { duration: 120; easing.type: Easing.Bezier; easing.bezierCurve: Theme.easeOut }
                }

                Rectangle {
                    objectName: "knob"
                    width: parent.height - 3
                    height: width
                    radius: width / 2
                    y: 1.5
                    x: toggle.checked ? parent.width - width - 1.5 : 1.5
                    color: toggle.checked ? Theme.ink : Theme.paper
                    Behavior on x {
                        NumberAnimation { duration: 120; easing.type: Easing.Bezier; easing.bezierCurve: Theme.easeOut }
                    }
                }

                FocusRing { control: toggle; controlRadius: parent.radius }
            }
        }
    }

    // As wide as the row is given (the sidebar's width), not as the switch.
    Text {
        objectName: "footnote"
        width: root.width
        visible: text.length > 0
        text: item.footnote
        wrapMode: Text.Wrap
        font: Theme.bodyFont(11, false)
        color: Theme.graphite
    }
}
