import QtQuick
import QtQuick.Layouts
import Tavuri.Components

// A card of the Account page: its content, inset 20, on a radius-14 `Theme.card` tile
// that takes the full width. A `focusable` card is a stop of the keyboard itself (one without a
// button, which says what is going on).
Rectangle {
    id: root
    default property alias content: column.data
    property alias spacing: column.spacing
    property bool focusable: false
    readonly property bool isCard: true

    activeFocusOnTab: focusable

    implicitHeight: column.implicitHeight + 40
    radius: 14
    antialiasing: true
    color: Theme.card

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 20
        spacing: 12
    }

    FocusRing { control: root; controlRadius: 14; visible: root.activeFocus }
}
