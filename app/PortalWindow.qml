import QtQuick
import QtQuick.Window
import Tavuri.Components
import Tavuri.Window

// The application's one window: 900 × 620 and fixed, frameless (the title bar is hidden, so the
// window is moved by dragging its background and has close and minimise controls of its own),
// `ink` behind everything, ContentView inside.
Window {
    id: root
    required property ContentController controller
    // The application's Alerts: the old-copy and old-download offers.
    property QtObject alerts: null

    title: "Tavuri Portal"
    flags: Qt.Window | Qt.FramelessWindowHint
    color: Theme.ink
    width: 900
    height: 620
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height

    Item {
        id: surface
        anchors.fill: parent

        // Dragging anything that does not take the press itself moves the window. The handler
        // never takes a press away from a control or a list.
        DragHandler {
            objectName: "windowDrag"
            target: null
            grabPermissions: PointerHandler.CanTakeOverFromHandlersOfSameType | PointerHandler.ApprovesTakeOverByAnything
            onActiveChanged: if (active) root.startSystemMove()
        }

        ContentView {
            anchors.fill: parent
            controller: root.controller
        }

        // The old-copy and old-download offers appear over the content here, as one alert sheet.
        AlertSheet {
            objectName: "alertSheet"
            alerts: root.alerts
        }

        Row {
            objectName: "windowControls"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.topMargin: 8
            anchors.rightMargin: 10
            spacing: 6

            WindowButton {
                objectName: "minimise"
                //: The window's own button that minimises it.
                text: qsTr("Minimise")
                kind: WindowButton.Minimise
                onClicked: root.showMinimized()
            }
            WindowButton {
                objectName: "close"
                //: The window's own button that closes it.
                text: qsTr("Close")
                kind: WindowButton.Close
                onClicked: root.close()
            }
        }
    }
}
