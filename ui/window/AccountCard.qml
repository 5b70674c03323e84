import QtQuick
import QtQuick.Layouts

// A card of the Account page: its content, inset 20, on a radius-14 tile of white level 0.095
// that takes the full width.
Rectangle {
    id: root
    default property alias content: column.data
    property alias spacing: column.spacing

    implicitHeight: column.implicitHeight + 40
    radius: 14
    antialiasing: true
    color: Qt.rgba(0.095, 0.095, 0.095, 1)

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 20
        spacing: 12
    }
}
