import QtQuick
import Tavuri.Components
import Tavuri.Window

// The whole content of the main window, 900 × 620: from back to front the `ink` ground, the dot
// field, the main row (sidebar, divider, page column) and the start-up splash. What each layer
// shows in each start-up phase comes from `controller`.
Item {
    id: root
    required property ContentController controller
    readonly property Launcher launcher: controller.launcher
    readonly property AccountModel account: controller.account

    // The platform's standard ease-in-out and ease-in curves, for easing.bezierCurve.
    readonly property var easeInOut: [0.42, 0, 0.58, 1, 1, 1]

    implicitWidth: 900
    implicitHeight: 620
    width: 900
    height: 620

    Component.onCompleted: {
        controller.watchFirstFrame(root)
        controller.appear()
    }

    // What may move follows the desktop's setting.
    Binding {
        target: Theme
        property: "reduceMotion"
        value: root.controller.reduceMotion
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.ink
    }

    // While a sheet asks something (it holds the focus until answered), the dot field behind it
    // stands still: it is dimmed there anyway, and a question may wait for minutes.
    readonly property bool sheetShown: {
        for (let inside = Window.activeFocusItem; inside; inside = inside.parent) {
            if (inside.modal === true)
                return true
        }
        return false
    }
    property date stillSince
    onSheetShownChanged: if (sheetShown) stillSince = new Date()

    DotField {
        objectName: "dotField"
        anchors.fill: parent
        speed: root.controller.dotSpeed
        rippleAt: root.controller.rippleAt
        frameTime: root.sheetShown && !root.controller.reduceMotion ? root.stillSince : root.controller.dotFrameTime
        fillColor: Theme.ink
    }

    // The main row fades in and rises by 14 after the hand-over begins. Behind the splash it is
    // made once the first frame is on screen, between the splash's frames; a window that opens
    // settled makes it at once, for its first frame.
    Loader {
        id: mainRowLoader
        objectName: "mainRowLoader"
        anchors.fill: parent
        asynchronous: root.controller.phase === 0
        readonly property bool wanted: root.controller.mainRowMade
        onWantedChanged: make()
        Component.onCompleted: make()
        // Made once, never unmade.
        function make() {
            if (wanted && status === Loader.Null)
                setSource("MainRow.qml", { controller: root.controller })
        }
    }

    // The splash: the wordmark assembles in the middle, then flies into the sidebar's wordmark
    // (140 wide, its centre 368 left of and 251 above the window's) while fading out.
    Loader {
        objectName: "splash"
        anchors.fill: parent
        active: root.controller.splashShown
        sourceComponent: Item {
            DotAssemble {
                id: assemble
                objectName: "assemble"
                anchors.centerIn: parent
                width: 360
                start: root.controller.bootStart
                scale: root.controller.wordmarkFlown ? 140 / 360 : 1
                opacity: root.controller.wordmarkFlown ? 0 : 1
                property real shiftX: root.controller.wordmarkFlown ? -368 : 0
                property real shiftY: root.controller.wordmarkFlown ? -251 : 0
                transform: Translate { x: assemble.shiftX; y: assemble.shiftY }
                Behavior on scale { NumberAnimation { duration: 800; easing.type: Easing.Bezier; easing.bezierCurve: root.easeInOut } }
                Behavior on opacity { NumberAnimation { duration: 800; easing.type: Easing.Bezier; easing.bezierCurve: root.easeInOut } }
                Behavior on shiftX { NumberAnimation { duration: 800; easing.type: Easing.Bezier; easing.bezierCurve: root.easeInOut } }
                Behavior on shiftY { NumberAnimation { duration: 800; easing.type: Easing.Bezier; easing.bezierCurve: root.easeInOut } }
                Accessible.ignored: true
            }
            // Half the wordmark's height (360 × 338 / 648 / 2) plus 22 below the centre.
            Text {
                objectName: "splashCaption"
                anchors.centerIn: parent
                anchors.verticalCenterOffset: 360 * 338 / 648 / 2 + 22
                text: "portal"
                font: Theme.displayFont(18)
                color: Theme.graphite
                opacity: root.controller.captionShown ? 1 : 0
                Behavior on opacity {
                    NumberAnimation {
                        duration: root.controller.phase > 0 ? 300 : 400
                        easing.type: Easing.Bezier
                        easing.bezierCurve: Theme.easeOut
                    }
                }
                Accessible.ignored: true
            }
        }
    }
}
