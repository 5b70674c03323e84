import QtQuick
import QtQuick.Layouts
import Tavuri.Components
import Tavuri.Window

// One product with an update: icon, name, the installed and the new version with the download
// size, the notes (not there while an operation on it runs), the feedback line and its action.
// A click shows the product open on the Products page.
HoverCard {
    id: root
    property alias launcher: presenter.launcher
    property alias navigation: presenter.navigation
    property alias appId: presenter.appId
    readonly property ProductPresenter presenter: presenter

    objectName: "update-" + appId
    title: presenter.name
    tappable: true
    onTap: presenter.show()
    Accessible.description: presenter.chipText

    ProductPresenter { id: presenter }

    RowLayout {
        width: parent.width
        spacing: 16

        AppIconView {
            // The card names the product already.
            Accessible.ignored: true
            Layout.alignment: Qt.AlignTop
            app: presenter.app
            size: 52
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            spacing: 6

            RowLayout {
                // Filling, so that the column takes the room left of the action.
                Layout.fillWidth: true
                spacing: 8
                Text {
                    text: presenter.name
                    font: Theme.bodyFont(18, true)
                    color: Theme.paper
                }
                Loader {
                    active: presenter.beta
                    visible: active
                    sourceComponent: BetaChip {}
                }
                Item { Layout.fillWidth: true }
            }
            Loader {
                active: presenter.installed
                visible: active
                sourceComponent: RowLayout {
                    objectName: "versionLine"
                    spacing: 8
                    Accessible.role: Accessible.StaticText
                    Accessible.name: presenter.versionChange
                    Text {
                        text: presenter.installedVersion
                        font: Theme.bodyFont(13, false)
                        color: Theme.graphite
                    }
                    Symbol {
                        name: "arrow.right"
                        size: 10
                        font.bold: true
                        color: Theme.graphite
                    }
                    Text {
                        text: presenter.version
                        font: Theme.bodyFont(13, true)
                        color: Theme.paper
                    }
                    Text {
                        objectName: "size"
                        visible: text !== ""
                        text: presenter.sizeText
                        font: Theme.bodyFont(12, false)
                        color: Theme.graphite
                    }
                }
            }
            // A positioner holds the Repeater's rows, never a layout (see Sidebar.qml).
            Loader {
                Layout.fillWidth: true
                active: presenter.showsUpdateNotes
                visible: active
                sourceComponent: Column {
                    id: notes
                    objectName: "notes"
                    spacing: 3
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
                                color: Theme.faded(Theme.bone, 0.75)
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                }
            }
            AppFeedback {
                Layout.fillWidth: true
                presenter: presenter
            }
        }
        Item { Layout.minimumWidth: 8 }
        AppActions {
            Layout.alignment: Qt.AlignTop
            presenter: presenter
        }
    }
}
