import QtQuick
import QtQuick.Layouts
import Tavuri.Components
import Tavuri.UI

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

    Component.onCompleted: controller.appear()

    Rectangle {
        anchors.fill: parent
        color: Theme.ink
    }

    DotField {
        objectName: "dotField"
        anchors.fill: parent
        speed: root.controller.dotSpeed
        rippleAt: root.controller.rippleAt
        fillColor: Theme.ink
    }

    // The main row fades in and rises by 14 after the hand-over begins.
    Item {
        id: mainRow
        objectName: "mainRow"
        anchors.fill: parent
        opacity: root.controller.mainRowShown ? 1 : 0
        property real drop: root.controller.mainRowShown ? 0 : 14
        transform: Translate { y: mainRow.drop }
        Behavior on opacity {
            SequentialAnimation {
                PauseAnimation { duration: 350 }
                NumberAnimation { duration: 600; easing.type: Easing.Bezier; easing.bezierCurve: Theme.easeOut }
            }
        }
        Behavior on drop {
            SequentialAnimation {
                PauseAnimation { duration: 350 }
                NumberAnimation { duration: 600; easing.type: Easing.Bezier; easing.bezierCurve: Theme.easeOut }
            }
        }

        Sidebar {
            id: sidebar
            objectName: "sidebar"
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            launcher: root.launcher
            wordmarkVisible: root.controller.sidebarWordmarkVisible
            // Kept as one picture: each frame of the dot field below then costs one copy of the
            // sidebar instead of drawing its entries again. Only the sidebar, which changes least:
            // under the software renderer a layer holds two images of its size.
            layer.enabled: true
        }
        Rectangle {
            id: divider
            anchors.left: sidebar.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: 1
            color: Theme.faded(Theme.bone, 0.08)
        }

        // The page column: the current page, a flexible gap of at least 8, the footer line.
        Item {
            id: pageColumn
            anchors.left: divider.right
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.leftMargin: 30
            anchors.rightMargin: 30
            anchors.topMargin: 26
            anchors.bottomMargin: 16

            Item {
                id: pageArea
                objectName: "pageArea"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: footer.top
                anchors.bottomMargin: 8

                // The page on screen; a tab change replaces it with a fresh one. The first page
                // comes with the main row, so it has no transition of its own (with reduced
                // motion nothing moves in at all).
                property Item current: null

                function show(tab) {
                    const pages = [updatesPage, productsPage, activityPage, accountPage]
                    const leaving = current
                    current = pageSlot.createObject(pageArea, { page: pages[tab], shown: leaving === null })
                    if (leaving)
                        leaving.leave()
                }

                Component.onCompleted: show(root.launcher.tab)
                Connections {
                    target: root.launcher
                    function onTabChanged() { pageArea.show(root.launcher.tab) }
                }
            }

            Text {
                id: footer
                objectName: "footer"
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                text: "Free tools stay free and work offline. Your files stay on your computer."
                font: Theme.bodyFont(11, false)
                color: Theme.graphite
            }
        }
    }

    // One page with its transition: it comes up from 8 below while fading in, and leaves by
    // moving 8 down while fading out, both with an ease-out of 0.22.
    Component {
        id: pageSlot
        Item {
            id: slot
            property Component page
            property bool shown: false
            property real drop: shown ? 0 : 8
            width: pageArea.width
            height: pageArea.height
            opacity: shown ? 1 : 0
            transform: Translate { y: slot.drop }
            Behavior on opacity { NumberAnimation { duration: 220; easing.type: Easing.Bezier; easing.bezierCurve: Theme.easeOut } }
            Behavior on drop { NumberAnimation { duration: 220; easing.type: Easing.Bezier; easing.bezierCurve: Theme.easeOut } }

            function leave() {
                shown = false
                enabled = false
                removal.start()
            }
            Timer { id: removal; interval: 240; onTriggered: slot.destroy() }

            Component.onCompleted: {
                page.createObject(slot, {
                    launcher: root.launcher,
                    account: root.account,
                    width: Qt.binding(() => slot.width),
                    height: Qt.binding(() => slot.height)
                })
                Qt.callLater(() => { slot.shown = true })
            }
        }
    }
    Component { id: updatesPage; UpdatesView { objectName: "updatesPage" } }
    Component { id: productsPage; ProductsView { objectName: "productsPage" } }
    Component { id: activityPage; ActivityView { objectName: "activityPage" } }
    Component { id: accountPage; AccountView { objectName: "accountPage" } }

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
