import QtQuick
import Tavuri.Components

// One of the window's own controls: a small round button holding a cross (close) or a bar
// (minimise), `graphite` at rest, brighter under the pointer, with a focus ring from the
// keyboard. What it does comes from the caller.
Pressable {
    id: root

    enum Kind { Close, Minimise }
    property int kind: WindowButton.Close

    Accessible.role: Accessible.Button
    Accessible.name: text
    // A screen reader's press (see PrimaryButton.qml).
    function accessiblePressAction() { root.clicked() }

    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    readonly property color mark: root.hovered || root.visualFocus ? Theme.paper : Theme.graphite

    background: Rectangle {
        radius: width / 2
        color: root.kind === WindowButton.Close && root.hovered ? Theme.faded(Theme.signal, 0.85)
             : Theme.faded(Theme.bone, root.pressed ? 0.16 : root.hovered ? 0.1 : 0)
    }

    contentItem: PressStyle {
        pressed: root.pressed
        implicitWidth: 22
        implicitHeight: 22

        Repeater {
            model: root.kind === WindowButton.Close ? [45, -45] : [0]
            Rectangle {
                required property int modelData
                anchors.centerIn: parent
                width: root.kind === WindowButton.Close ? 11 : 10
                height: 1.5
                radius: 0.75
                rotation: modelData
                antialiasing: true
                color: root.mark
            }
        }
    }

    FocusRing { control: root; controlRadius: width / 2 }
}
