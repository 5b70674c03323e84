import QtQuick
import QtQuick.Layouts
import Tavuri.Components
import Tavuri.Window

// One product of the Products page: a card that opens on a click (one open card at a time,
// through the window's `navigation`) with its icon, wordmark, tagline, status and action, the
// feedback line, and when open the facts, the notes and the Premiere Pro and Remove buttons.
// Remove asks first, through the page's question (removeAsked()).
HoverCard {
    id: root
    property alias launcher: presenter.launcher
    property alias navigation: presenter.navigation
    property alias appId: presenter.appId
    readonly property ProductPresenter presenter: presenter
    // Whether the page asks whether to remove this card's product; set by the page.
    property bool confirmRemove: false
    // The Remove button while it shows, for the focus to come back to.
    property Item removeButton: null
    signal removeAsked()

    objectName: "card-" + appId
    title: presenter.name
    tappable: true
    expandable: true
    expanded: presenter.open
    onTap: presenter.toggle()
    Accessible.description: presenter.chipText

    ProductPresenter {
        id: presenter
        // Premiere Pro is looked for only while someone can see the answer.
        watchesPremiere: root.Window.visibility !== Window.Minimized && root.Window.visibility !== Window.Hidden
    }

    ColumnLayout {
        width: parent.width
        spacing: 16

        RowLayout {
            Layout.fillWidth: true
            spacing: 18

            AppIconView {
                // The card names the product already.
                Accessible.ignored: true
                app: presenter.app
                size: 64
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6
                RowLayout {
                    // Filling, so that the column takes the room left of the action.
                    Layout.fillWidth: true
                    spacing: 10
                    ProductWordmark {
                        Accessible.ignored: true
                        app: presenter.app
                        Layout.preferredHeight: 28
                    }
                    Loader {
                        active: presenter.beta
                        visible: active
                        sourceComponent: BetaChip {}
                    }
                    Item { Layout.fillWidth: true }
                }
                Loader {
                    Layout.fillWidth: true
                    active: presenter.tagline !== ""
                    visible: active
                    sourceComponent: Text {
                        objectName: "tagline"
                        text: presenter.tagline
                        font: Theme.bodyFont(13, false)
                        color: Theme.faded(Theme.bone, 0.75)
                        wrapMode: Text.Wrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
                StatusChip {
                    Layout.topMargin: 2
                    presenter: presenter
                }
            }
            Item { Layout.minimumWidth: 8 }
            AppActions { presenter: presenter }
            Symbol {
                name: "chevron.down"
                size: 11
                font.bold: true
                color: Theme.graphite
                rotation: presenter.open ? 180 : 0
                Behavior on rotation {
                    enabled: !Theme.reduceMotion
                    NumberAnimation { duration: 200; easing.type: Easing.Bezier; easing.bezierCurve: Theme.easeOut }
                }
            }
        }

        AppFeedback {
            Layout.fillWidth: true
            presenter: presenter
        }

        // The open card's part, easing open and shut over 0.2 s; made only while it shows.
        Item {
            id: details
            objectName: "details"
            Layout.fillWidth: true
            implicitHeight: presenter.open && detailsPart.item ? detailsPart.item.implicitHeight : 0
            visible: implicitHeight > 0
            clip: true
            Behavior on implicitHeight {
                enabled: !Theme.reduceMotion
                NumberAnimation { duration: 200; easing.type: Easing.Bezier; easing.bezierCurve: Theme.easeOut }
            }

            Loader {
                id: detailsPart
                width: parent.width
                active: presenter.open || details.implicitHeight > 0
                sourceComponent: ColumnLayout {
                    objectName: "detailsColumn"
                    spacing: 16

                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: 1
                        color: Theme.faded(Theme.bone, 0.1)
                    }
                    // Positioners hold the Repeaters' rows, never a layout (see Sidebar.qml).
                    Row {
                        objectName: "facts"
                        spacing: 36
                        visible: presenter.facts.length > 0
                        Repeater {
                            model: presenter.facts
                            ColumnLayout {
                                required property var modelData
                                objectName: "fact"
                                spacing: 3
                                Accessible.role: Accessible.StaticText
                                Accessible.name: modelData.name
                                Text {
                                    text: modelData.label
                                    font: Theme.bodyFont(10, true)
                                    color: Theme.graphite
                                }
                                Text {
                                    text: modelData.value
                                    font: Theme.bodyFont(13, false)
                                    color: Theme.faded(Theme.bone, 0.9)
                                    wrapMode: Text.Wrap
                                    Layout.maximumWidth: 220
                                }
                            }
                        }
                    }
                    Column {
                        id: notes
                        objectName: "notes"
                        Layout.fillWidth: true
                        spacing: 4
                        visible: presenter.showsNotes
                        Repeater {
                            model: presenter.notes
                            RowLayout {
                                required property string modelData
                                width: notes.width
                                spacing: 7
                                Accessible.role: Accessible.StaticText
                                Accessible.name: modelData
                                Text {
                                    Layout.alignment: Qt.AlignTop
                                    text: "+"
                                    font: Theme.bodyFont(12, true)
                                    color: Theme.graphite
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: modelData
                                    font: Theme.bodyFont(12, false)
                                    color: Theme.faded(Theme.bone, 0.8)
                                    wrapMode: Text.Wrap
                                }
                            }
                        }
                    }
                    Loader {
                        active: presenter.installed
                        visible: active
                        sourceComponent: RowLayout {
                            spacing: 18
                            QuietButton {
                                objectName: "openPremiere"
                                text: presenter.premiereTitle
                                enabled: presenter.premiereEnabled
                                onClicked: presenter.openPremiere()
                            }
                            QuietButton {
                                id: removeButton
                                objectName: "remove"
                                text: qsTr("Remove")
                                Accessible.name: presenter.removeAskName
                                enabled: presenter.removeEnabled
                                onClicked: root.removeAsked()
                                Component.onCompleted: root.removeButton = removeButton
                            }
                        }
                    }
                }
            }
        }
    }
}
