import QtQuick
import Tavuri.Components

// The application's modal alert, drawn over the whole window while `alerts` has one to show:
// the message in bold, the informative text below it, and the buttons from the right, the default
// one as a PrimaryButton and the others as QuietButtons. Everything behind it is dimmed and out of
// reach: pointer input stops here and keyboard focus stays inside. Enter picks the default
// button, Escape the cancel button, Tab and Shift+Tab move between the buttons and Space presses
// the focused one. `alerts` is the application's Alerts object; answers go to its answer().
FocusScope {
    id: root

    property QtObject alerts: null
    readonly property bool showing: alerts !== null && alerts.showing
    // It keeps the keyboard focus to itself while it shows.
    readonly property bool modal: true
    // Where focus was before the sheet took it; it goes back there afterwards.
    property Item focusBefore: null

    anchors.fill: parent
    visible: showing
    focus: showing

    function pick(index) {
        if (showing && index >= 0)
            alerts.answer(index)
    }

    function controls() {
        const found = []
        const buttons = panel.item ? panel.item.buttons : null
        for (let i = 0; buttons && i < buttons.count; ++i) {
            const slot = buttons.itemAt(i)
            if (slot)
                found.push(slot.control)
        }
        return found
    }

    function focusDefault() {
        if (!showing)
            return
        const all = controls()
        const first = all[alerts.defaultButton] || all[0]
        if (first)
            first.forceActiveFocus(Qt.OtherFocusReason)
    }

    function moveFocus(step) {
        const all = controls()
        if (all.length === 0)
            return
        let at = all.findIndex(control => control.activeFocus)
        at = at < 0 ? 0 : (at + step + all.length) % all.length
        all[at].forceActiveFocus(step > 0 ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }

    function takeFocus() {
        focusBefore = Window.activeFocusItem
        Qt.callLater(focusDefault)
    }

    onShowingChanged: {
        if (showing) {
            takeFocus()
        } else if (focusBefore) {
            focusBefore.forceActiveFocus()
            focusBefore = null
        }
    }
    // Made while an alert is already waiting.
    Component.onCompleted: if (showing) takeFocus()

    Connections {
        target: root.alerts
        // The next alert of a queue replaces the one answered: its default button takes focus.
        function onCurrentChanged() { if (root.showing) Qt.callLater(root.focusDefault) }
    }

    Keys.onReturnPressed: pick(alerts.defaultButton)
    Keys.onEnterPressed: pick(alerts.defaultButton)
    Keys.onEscapePressed: pick(alerts.cancelButton)
    Keys.onTabPressed: moveFocus(1)
    Keys.onBacktabPressed: moveFocus(-1)
    // Other keys stop here too, so nothing behind the sheet reacts to them.
    Keys.onPressed: (event) => { event.accepted = true }

    Rectangle {
        anchors.fill: parent
        color: Theme.faded(Theme.ink, 0.7)
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: (wheel) => { wheel.accepted = true }
    }

    // Made only while an alert shows, so that no empty alert waits on the accessibility bus.
    Loader {
        id: panel
        anchors.centerIn: parent
        active: root.showing
        sourceComponent: Rectangle {
            readonly property Repeater buttons: buttonRepeater
            objectName: "panel"
            width: 400
            height: column.implicitHeight
            radius: 14
            color: Theme.card
            border.width: 1
            border.color: Theme.faded(Theme.bone, 0.28)

            Accessible.role: Accessible.AlertMessage
            Accessible.name: root.showing ? root.alerts.message : ""
            Accessible.description: root.showing ? root.alerts.informativeText : ""

            Column {
                id: column
                width: parent.width
                padding: 24
                spacing: 10

                Text {
                    objectName: "message"
                    width: column.width - 2 * column.padding
                    text: root.showing ? root.alerts.message : ""
                    wrapMode: Text.Wrap
                    font: Theme.bodyFont(15, true)
                    color: Theme.paper
                }

                Text {
                    objectName: "informativeText"
                    width: column.width - 2 * column.padding
                    visible: text.length > 0
                    text: root.showing ? root.alerts.informativeText : ""
                    wrapMode: Text.Wrap
                    lineHeight: 1.15
                    font: Theme.bodyFont(13, false)
                    color: Theme.faded(Theme.bone, 0.7)
                }

                Item { width: 1; height: 8 }

                Row {
                    // The first button at the right end, the others to its left.
                    width: column.width - 2 * column.padding
                    layoutDirection: Qt.RightToLeft
                    spacing: 22

                    Repeater {
                        id: buttonRepeater
                        model: root.showing ? root.alerts.buttons : []

                        delegate: Item {
                            id: slot
                            required property int index
                            required property string modelData
                            readonly property bool isDefault: index === root.alerts.defaultButton
                            readonly property Item control: isDefault ? primary : quiet

                            implicitWidth: control.implicitWidth
                            implicitHeight: control.implicitHeight
                            anchors.verticalCenter: parent ? parent.verticalCenter : undefined

                            // The sheet handles Enter, Escape and Tab itself (its Keys above), so the
                            // buttons pass those on: Enter always means the default button, and Tab
                            // never leaves the sheet. Space still presses the focused button.
                            PrimaryButton {
                                id: primary
                                visible: slot.isDefault
                                text: slot.modelData
                                activeFocusOnTab: false
                                Keys.enabled: false
                                onClicked: root.pick(slot.index)
                            }
                            QuietButton {
                                id: quiet
                                anchors.verticalCenter: parent.verticalCenter
                                visible: !slot.isDefault
                                text: slot.modelData
                                activeFocusOnTab: false
                                Keys.enabled: false
                                onClicked: root.pick(slot.index)
                            }
                        }
                    }
                }
            }
        }
    }
}
