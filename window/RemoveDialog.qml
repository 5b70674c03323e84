import QtQuick
import QtQuick.Layouts
import Tavuri.Components
import Tavuri.Window

// The question before a removal, as a modal sheet over the window: the question, the message, a
// destructive button that confirms and "Cancel". Either button, or Escape, closes it; the
// keyboard focus starts on "Cancel" and stays inside while it is open, and everything behind it
// is dimmed and out of reach. One per page: ask(id) opens it for a product. It stays open until
// it is answered or its product is gone (dropped from the catalog, or no longer installed); a
// catalog refresh that keeps the product leaves it be. The sheet exists only while it shows.
Item {
    id: root
    property alias launcher: presenter.launcher
    readonly property string appId: presenter.appId
    readonly property bool opened: shown
    property bool shown: false
    // Closed, answered or not; `appId` names the product it asked about.
    signal closed(string appId)

    function ask(id) {
        if (shown)
            return
        presenter.appId = id
        if (!presenter.installed)
            return
        shown = true
        if (sheet.item)
            sheet.item.cancel.forceActiveFocus(Qt.TabFocusReason)
    }

    function close() {
        if (!shown)
            return
        shown = false
        closed(presenter.appId)
    }

    // The removal starts before the sheet closes, so whoever takes the focus back sees the
    // Remove button already disabled by it.
    function confirm() {
        presenter.remove()
        close()
    }

    ProductPresenter {
        id: presenter
        watchesPremiere: false
        onChanged: if (root.shown && !presenter.installed) root.close()
    }

    Loader {
        id: sheet
        objectName: "sheet"
        parent: root.Window.window ? root.Window.window.contentItem : root
        anchors.fill: parent
        z: 1000
        active: root.shown
        sourceComponent: FocusScope {
            readonly property Item cancel: cancelButton
            // It keeps the keyboard focus to itself while it shows.
            readonly property bool modal: true
            focus: true

            Keys.onEscapePressed: root.close()
            // Other keys stop here too, so nothing behind the sheet reacts to them.
            Keys.onPressed: (event) => { event.accepted = event.key !== Qt.Key_Escape }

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

            Rectangle {
                anchors.centerIn: parent
                width: 420
                height: content.implicitHeight + 48
                radius: 14
                color: Theme.card
                border.width: 1
                border.color: Theme.faded(Theme.bone, 0.28)

                ColumnLayout {
                    id: content
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 24
                    spacing: 10
                    Accessible.role: Accessible.Dialog
                    Accessible.name: presenter.removeQuestion
                    Accessible.description: presenter.removeMessage

                    Text {
                        objectName: "question"
                        Layout.fillWidth: true
                        text: presenter.removeQuestion
                        font: Theme.bodyFont(16, true)
                        color: Theme.paper
                        wrapMode: Text.Wrap
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    Text {
                        objectName: "message"
                        Layout.fillWidth: true
                        text: presenter.removeMessage
                        font: Theme.bodyFont(13, false)
                        color: Theme.faded(Theme.bone, 0.7)
                        wrapMode: Text.Wrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    RowLayout {
                        Layout.topMargin: 12
                        spacing: 18
                        Item { Layout.fillWidth: true }
                        QuietButton {
                            id: cancelButton
                            objectName: "cancelRemove"
                            text: qsTr("Cancel")
                            Accessible.name: presenter.keepTitle
                            KeyNavigation.tab: confirmButton
                            KeyNavigation.backtab: confirmButton
                            onClicked: root.close()
                        }
                        Pressable {
                            id: confirmButton
                            objectName: "confirmRemove"
                            text: presenter.removeTitle
                            KeyNavigation.tab: cancelButton
                            KeyNavigation.backtab: cancelButton
                            Accessible.role: Accessible.Button
                            Accessible.name: text
                            function accessiblePressAction() { root.confirm() }
                            Keys.onReturnPressed: root.confirm()
                            Keys.onEnterPressed: root.confirm()
                            onClicked: root.confirm()

                            // The destructive choice: the `signal` colour, lighter under the pointer.
                            contentItem: PressStyle {
                                pressed: confirmButton.pressed
                                implicitWidth: confirmLabel.implicitWidth + 44
                                implicitHeight: confirmLabel.implicitHeight + 18
                                Rectangle {
                                    anchors.fill: parent
                                    radius: 9
                                    color: confirmButton.hovered ? Qt.lighter(Theme.signal, 1.12) : Theme.signal
                                }
                                Text {
                                    id: confirmLabel
                                    anchors.centerIn: parent
                                    text: confirmButton.text
                                    font: Theme.bodyFont(14, true)
                                    color: Theme.paper
                                }
                            }
                            FocusRing { control: confirmButton; controlRadius: 9 }
                        }
                    }
                }
            }
        }
    }
}
