import QtQuick

// The keyboard focus ring: a `bone` outline just outside a control, shown only while the control
// has focus from the keyboard. It draws nothing otherwise, so the control looks unchanged.
Rectangle {
    property Item control: parent
    property real controlRadius: 0

    anchors.fill: parent
    anchors.margins: -3
    radius: controlRadius + 3
    color: "transparent"
    border.width: 2
    border.color: Theme.bone
    visible: control && control.visualFocus
}
