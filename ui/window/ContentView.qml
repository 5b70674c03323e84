import QtQuick
import Tavuri.Components
import Tavuri.UI

// The whole content of the main window, 900 × 620: the sidebar and the current page over the
// dot field. Everything it decides comes from `controller`.
Item {
    id: root
    required property ContentController controller

    implicitWidth: 900
    implicitHeight: 620

    Rectangle {
        anchors.fill: parent
        color: Theme.ink
    }
    Text {
        anchors.centerIn: parent
        text: "Tavuri Portal"
        font: Theme.displayFont(38)
        color: Theme.paper
    }
}
