import QtQuick
import Tavuri.Components
import Tavuri.Window

// The window content's main row: the sidebar, the divider and the page column with the current
// page over the footer line. ContentView makes it and shows it after the start-up intro.
Item {
    id: mainRow
    objectName: "mainRow"
    required property ContentController controller
    readonly property Launcher launcher: controller.launcher
    readonly property Navigation navigation: controller.navigation
    readonly property AccountModel account: controller.account

    opacity: mainRow.controller.mainRowShown ? 1 : 0
    property real drop: mainRow.controller.mainRowShown ? 0 : 14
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
        launcher: mainRow.launcher
        navigation: mainRow.navigation
        wordmarkVisible: mainRow.controller.sidebarWordmarkVisible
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
            readonly property Item page: current ? current.page : null

            function show(tab) {
                const pages = [updatesPage, productsPage, activityPage, accountPage]
                const leaving = current
                current = pageSlot.createObject(pageArea, { pageComponent: pages[tab], shown: leaving === null })
                if (leaving)
                    leaving.leave()
            }

            Component.onCompleted: show(mainRow.navigation.tab)
            Connections {
                target: mainRow.navigation
                function onTabChanged() { pageArea.show(mainRow.navigation.tab) }
            }
        }

        Text {
            id: footer
            objectName: "footer"
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            text: qsTr("Free tools stay free and work offline. Your files stay on your computer.")
            font: Theme.bodyFont(11, false)
            color: Theme.graphite
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    // One page with its transition: it comes up from 8 below while fading in, and leaves by
    // moving 8 down while fading out, both with an ease-out of 0.22.
    Component {
        id: pageSlot
        Item {
            id: slot
            property Component pageComponent
            property Item page: null
            property bool shown: false
            property real drop: shown ? 0 : 8
            width: pageArea.width
            height: pageArea.height
            opacity: shown ? 1 : 0
            transform: Translate { y: slot.drop }
            Behavior on opacity {
                enabled: !Theme.reduceMotion
                NumberAnimation { duration: 220; easing.type: Easing.Bezier; easing.bezierCurve: Theme.easeOut }
            }
            Behavior on drop {
                enabled: !Theme.reduceMotion
                NumberAnimation { duration: 220; easing.type: Easing.Bezier; easing.bezierCurve: Theme.easeOut }
            }

            // Without motion the page goes at once.
            function leave() {
                shown = false
                enabled = false
                removal.interval = Theme.reduceMotion ? 0 : 240
                removal.start()
            }
            Timer { id: removal; interval: 240; onTriggered: slot.destroy() }

            Component.onCompleted: {
                page = pageComponent.createObject(slot, {
                    launcher: mainRow.launcher,
                    account: mainRow.account,
                    navigation: mainRow.navigation,
                    width: Qt.binding(() => slot.width),
                    height: Qt.binding(() => slot.height)
                })
                Qt.callLater(() => { slot.shown = true })
            }
        }
    }
    // The keyboard focus never falls out of the window: when the control that has it goes away
    // (it hides, it is disabled, it is destroyed with its card, or its page is replaced), the
    // nearest sensible control takes it: the card it was on, or that card's first control; else
    // the first control of the page shown; else the page's entry in the sidebar.
    QtObject {
        id: keeper
        property Item control: null // the last control with the focus; null once destroyed
        property Item card: null
        property bool held: false // a control has had the focus
        // Qt Quick leaves the focus on a control when its row or card is hidden around it.
        readonly property bool usable: control !== null && control.visible && control.enabled
        onUsableChanged: if (!usable && held) Qt.callLater(restore)

        function isControl(item) {
            return item !== null && item.activeFocusOnTab && item.visible && item.enabled
        }
        function contains(outer, item) {
            for (let inside = item; inside; inside = inside.parent) {
                if (inside === outer)
                    return true
            }
            return false
        }
        // Inside a modal sheet (an alert, the removal question), which keeps the focus itself.
        function inModal(item) {
            for (let inside = item; inside; inside = inside.parent) {
                if (inside.modal === true)
                    return true
            }
            return false
        }
        function cardOf(item) {
            for (let inside = item; inside; inside = inside.parent) {
                if (inside.isCard === true)
                    return inside
            }
            return null
        }
        // The first control inside `scope`, or null.
        function firstIn(scope) {
            if (!scope || !scope.visible || !scope.enabled)
                return null
            if (isControl(scope))
                return scope
            const next = scope.nextItemInFocusChain(true)
            return next && next !== scope && contains(scope, next) && isControl(next) ? next : null
        }

        function follow() {
            const window = mainRow.Window.window
            const item = window ? window.activeFocusItem : null
            if (isControl(item)) {
                control = item
                card = cardOf(item)
                held = true
                return
            }
            if (!held || inModal(item))
                return
            // Gone, hidden or disabled, and Qt handed the focus up the tree (or to nothing).
            if (control && control.visible && control.enabled && !contains(item, control))
                return
            Qt.callLater(restore)
        }

        function restore() {
            const window = mainRow.Window.window
            if (!window || !window.active)
                return
            const item = window.activeFocusItem
            if (isControl(item) || inModal(item))
                return
            const page = pageArea.page
            let target = firstIn(card)
            if (!target && page && page.enabled && page.focusFirst && page.focusFirst())
                return
            if (!target)
                target = firstIn(page)
            if (!target)
                target = sidebar.selectedEntry()
            if (target)
                target.forceActiveFocus(Qt.TabFocusReason)
        }
    }
    Connections {
        target: mainRow.Window.window
        function onActiveFocusItemChanged() { keeper.follow() }
        function onActiveChanged() { if (mainRow.Window.window.active) keeper.follow() }
    }


    // What the window says out loud appears on the accessibility bus as a notification, which a
    // screen reader reads as it appears, and goes again a little later. Sentences said in the
    // same moment are said together.
    Announcements {
        launcher: mainRow.launcher
        account: mainRow.account
        navigation: mainRow.navigation
        onAnnounce: (text) => announcer.say(text)
    }
    Item {
        id: announcer
        property var waiting: []
        property string text: ""

        function say(sentence) {
            waiting.push(sentence)
            Qt.callLater(flush)
        }
        function flush() {
            if (waiting.length === 0)
                return
            notification.active = false
            text = waiting.join(" ")
            waiting = []
            notification.active = true
            linger.restart()
        }

        Loader {
            id: notification
            active: false
            // A size of its own: a screen reader takes an item without one for one not showing.
            sourceComponent: Item {
                objectName: "announcement"
                width: 1
                height: 1
                Accessible.role: Accessible.Notification
                Accessible.name: announcer.text
            }
        }
        Timer {
            id: linger
            interval: 8000
            onTriggered: notification.active = false
        }
    }

    Component { id: updatesPage; UpdatesView { objectName: "updatesPage" } }
    Component { id: productsPage; ProductsView { objectName: "productsPage" } }
    Component { id: activityPage; ActivityView { objectName: "activityPage" } }
    Component { id: accountPage; AccountView { objectName: "accountPage" } }
}
