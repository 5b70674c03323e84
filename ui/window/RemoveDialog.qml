import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tavuri.Components

// The question before a removal, as a modal sheet over the window: the question, the message, a
// destructive button that confirms and "Cancel". Either button, or Escape, closes it; the
// keyboard focus starts on "Cancel" and stays inside while it is open.
T.Popup {
    id: root
    property string question: ""
    property string message: ""
    property string confirmTitle: ""
    signal confirmed()

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: 420
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: 24
    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape

    function confirm() {
        close()
        confirmed()
    }

    onOpened: cancelButton.forceActiveFocus(Qt.TabFocusReason)

    T.Overlay.modal: Rectangle { color: Theme.faded(Theme.ink, 0.7) }

    background: Rectangle {
        radius: 14
        color: Theme.card
        border.width: 1
        border.color: Theme.faded(Theme.bone, 0.28)
    }

    contentItem: ColumnLayout {
        spacing: 10
        Accessible.role: Accessible.Dialog
        Accessible.name: root.question
        Accessible.description: root.message

        Text {
            objectName: "question"
            Layout.fillWidth: true
            text: root.question
            font: Theme.bodyFont(16, true)
            color: Theme.paper
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            objectName: "message"
            Layout.fillWidth: true
            text: root.message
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
                text: "Cancel"
                KeyNavigation.tab: confirmButton
                KeyNavigation.backtab: confirmButton
                onClicked: root.close()
            }
            T.AbstractButton {
                id: confirmButton
                objectName: "confirmRemove"
                text: root.confirmTitle
                padding: 0
                focusPolicy: Qt.StrongFocus
                hoverEnabled: true
                implicitWidth: implicitContentWidth
                implicitHeight: implicitContentHeight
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
