import QtQuick
import QtQuick.Layouts
import Tavuri.Components
import Tavuri.Window

// The Account page: whether this Mac is signed in, the device sign-in with its code, the
// account's Macs and sign-out. Which card shows, and every text on it, comes from the presenter.
ColumnLayout {
    id: root
    required property Launcher launcher
    required property Navigation navigation
    required property AccountModel account

    spacing: 20

    AccountPresenter {
        id: presenter
        account: root.account
    }

    PageHeader {
        Layout.fillWidth: true
        //: The page title, written in lower case in the display face.
        title: qsTr("account")
        subtitle: presenter.subtitle
    }

    // Scrolls the control with the keyboard focus into view, as the long pages do: with many
    // Macs on the account, "Sign out" lies below the fold.
    ScrollPage {
        id: scroll
        objectName: "accountCards"
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.leftMargin: -inset
        Layout.rightMargin: -inset

        ColumnLayout {
            id: cards
            width: parent.width
            spacing: 12

            Loader {
                Layout.fillWidth: true
                sourceComponent: ({
                    resting: restingContent,
                    working: workingCard,
                    code: codeCard,
                    message: messageCard
                })[presenter.card]
            }
        }
    }

    // The buttons of a card, from the presenter's list: a primary one first, then quiet ones.
    // A Row, as a Repeater's rows never sit straight in a layout (see Sidebar.qml).
    component CardButtons: Row {
        property var buttons: []
        spacing: 18
        Repeater {
            model: parent.buttons
            Loader {
                required property var modelData
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                sourceComponent: modelData.primary ? primaryButton : quietButton
                onLoaded: {
                    item.text = modelData.title
                    item.Accessible.name = modelData.name
                    item.objectName = modelData.action
                    item.clicked.connect(() => presenter.act(modelData.action))
                }
            }
        }
    }
    // Content that exists only while `shown`: hidden cards and buttons are not merely invisible,
    // so a screen reader never comes across them.
    component Part: Loader {
        property bool shown: false
        active: shown
        visible: shown
    }

    Component { id: primaryButton; PrimaryButton {} }
    Component { id: quietButton; QuietButton {} }

    component WaitingLine: RowLayout {
        property alias text: line.text
        property int size: 13
        spacing: 10
        Spinner { color: Theme.graphite }
        Text {
            id: line
            font: Theme.bodyFont(parent.size, false)
            color: Theme.graphite
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    // A card without a button: it holds the keyboard focus while the flow works (after "Sign in",
    // say), so that the focus can go on to the card that replaces it.
    Component {
        id: workingCard
        AccountCard {
            objectName: "workingCard"
            spacing: 12
            focusable: true
            Accessible.role: Accessible.Pane
            Accessible.name: presenter.cardLabel
            Accessible.description: presenter.body
            CardLabel { text: presenter.cardLabel }
            WaitingLine { text: presenter.body; Layout.fillWidth: true }
        }
    }

    Component {
        id: messageCard
        AccountCard {
            objectName: "messageCard"
            spacing: 14
            CardLabel { text: presenter.cardLabel }
            Text {
                objectName: "heading"
                Layout.fillWidth: true
                text: presenter.heading
                font: Theme.displayFont(26)
                color: Theme.paper
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                objectName: "body"
                Layout.fillWidth: true
                text: presenter.body
                font: Theme.bodyFont(13, false)
                color: Theme.faded(Theme.bone, 0.75)
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            CardButtons { Layout.topMargin: 2; buttons: presenter.buttons }
        }
    }

    Component {
        id: codeCard
        AccountCard {
            objectName: "codeCard"
            spacing: 14
            Text {
                Layout.fillWidth: true
                text: presenter.heading
                font: Theme.displayFont(26)
                color: Theme.paper
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                objectName: "body"
                Layout.fillWidth: true
                text: presenter.body
                font: Theme.bodyFont(13, false)
                color: Theme.faded(Theme.bone, 0.75)
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Rectangle {
                implicitWidth: code.implicitWidth + 40
                implicitHeight: code.implicitHeight + 20
                radius: 12
                antialiasing: true
                color: Theme.ink
                Text {
                    id: code
                    objectName: "code"
                    anchors.centerIn: parent
                    text: presenter.codeText
                    font: Theme.displayFont(44)
                    color: Theme.paper
                    Accessible.role: Accessible.StaticText
                    Accessible.name: presenter.codeName
                }
            }
            WaitingLine { objectName: "waiting"; text: presenter.waitingText; size: 12; Layout.fillWidth: true }
            CardButtons { buttons: presenter.buttons }
        }
    }

    Component {
        id: restingContent
        ColumnLayout {
            spacing: 12

            Part {
                Layout.fillWidth: true
                shown: presenter.showsSignIn
                sourceComponent: AccountCard {
                    objectName: "signInCard"
                    spacing: 12
                    Text {
                        Layout.fillWidth: true
                        text: presenter.heading
                        font: Theme.displayFont(26)
                        color: Theme.paper
                        wrapMode: Text.WordWrap
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    Text {
                        Layout.fillWidth: true
                        text: presenter.body
                        font: Theme.bodyFont(13, false)
                        color: Theme.faded(Theme.bone, 0.75)
                        wrapMode: Text.WordWrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    Part {
                        Layout.fillWidth: true
                        shown: presenter.showsNotice
                        sourceComponent: Text {
                            objectName: "notice"
                            text: presenter.notice
                            font: Theme.bodyFont(12, true)
                            color: Theme.faded(Theme.bone, 0.9)
                            wrapMode: Text.WordWrap
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                    CardButtons { Layout.topMargin: 4; buttons: presenter.buttons }
                }
            }

            Part {
                Layout.fillWidth: true
                shown: presenter.showsDetailsWait
                sourceComponent: AccountCard {
                    objectName: "detailsWaitCard"
                    WaitingLine { text: qsTr("Getting your account details…"); Layout.fillWidth: true }
                }
            }

            Part {
                Layout.fillWidth: true
                shown: presenter.showsMacs
                sourceComponent: AccountCard {
                    objectName: "macsCard"
                    spacing: 12
                    CardLabel { text: presenter.macsTitle }
                    Column {
                        id: macRows
                        Layout.fillWidth: true
                        spacing: 12
                        Repeater {
                            model: presenter.macs
                            RowLayout {
                                id: macRow
                                required property var modelData
                                objectName: "mac-" + modelData.id
                                width: macRows.width
                                spacing: 10
                                Symbol {
                                    name: "laptopcomputer"
                                    size: 15
                                    color: Theme.graphite
                                    Layout.preferredWidth: 22
                                }
                                ColumnLayout {
                                    spacing: 1
                                    Accessible.role: Accessible.StaticText
                                    Accessible.name: macRow.modelData.name + ", " + macRow.modelData.lastSeen
                                    Text {
                                        text: macRow.modelData.name
                                        font: Theme.bodyFont(14, true)
                                        color: Theme.paper
                                        Accessible.ignored: true
                                    }
                                    Text {
                                        objectName: "lastSeen"
                                        text: macRow.modelData.lastSeen
                                        font: Theme.bodyFont(12, false)
                                        color: Theme.graphite
                                        Accessible.ignored: true
                                    }
                                }
                                Item { Layout.fillWidth: true }
                                Part {
                                    shown: macRow.modelData.removable
                                    sourceComponent: QuietButton {
                                        objectName: "remove"
                                        text: presenter.removeTitle
                                        Accessible.description: macRow.modelData.name
                                        onClicked: presenter.act("openAccount")
                                    }
                                }
                            }
                        }
                    }
                }
            }

            Part {
                Layout.fillWidth: true
                Layout.leftMargin: 4
                Layout.rightMargin: 4
                Layout.topMargin: 2
                shown: presenter.showsLinks
                sourceComponent: RowLayout {
                    objectName: "accountLinks"
                    spacing: 22
                    QuietButton {
                        objectName: "accountSettings"
                        text: qsTr("Account settings")
                        onClicked: presenter.act("openAccount")
                    }
                    QuietButton {
                        objectName: "accountCheck"
                        text: presenter.checkTitle
                        Accessible.name: presenter.checkName
                        onClicked: presenter.act("refresh")
                    }
                    QuietButton {
                        objectName: "signOut"
                        text: qsTr("Sign out")
                        onClicked: presenter.act("signOut")
                    }
                    Item { Layout.fillWidth: true }
                }
            }
        }
    }
}
