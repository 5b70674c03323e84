import QtQuick
import QtQuick.Layouts
import Tavuri.Components
import Tavuri.Window

// The Updates page: "Update all", then one list of the portal's own update, a card per product
// with an update, the summary when nothing is pending, and the products that are up to date.
// Only the rows in view are made.
ColumnLayout {
    id: root
    required property Launcher launcher
    required property AccountModel account
    required property Navigation navigation

    spacing: 20

    // The first control of the page, for a focus that has lost its place.
    function focusFirst() { return list.focusFirst() }

    UpdatesPresenter {
        id: presenter
        launcher: root.launcher
        navigation: root.navigation
    }

    PageHeader {
        Layout.fillWidth: true
        //: The page title, written in lower case in the display face.
        title: qsTr("updates")
        subtitle: presenter.subtitle
        trailing: presenter.showsUpdateAll ? updateAll : null
    }
    Component {
        id: updateAll
        PrimaryButton {
            objectName: "updateAll"
            text: qsTr("Update all")
            enabled: presenter.updateAllEnabled
            onClicked: presenter.updateAll()
        }
    }

    ScrollList {
        id: list
        objectName: "updatesScroll"
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.leftMargin: -inset
        Layout.rightMargin: -inset
        Accessible.name: qsTr("Updates")
        Accessible.description: presenter.subtitle
        model: presenter.list

        delegate: Item {
            id: row
            required property int index
            required property string kind
            required property string appId
            // The control the arrow keys give the focus to: the card, or "Browse products".
            readonly property Item focusTarget: part.item ? part.item.focusTarget : null

            x: list.inset
            width: list.width - 2 * list.inset
            height: part.height
            ListView.onPooled: visible = false
            ListView.onReused: visible = true

            Loader {
                id: part
                width: parent.width
                sourceComponent: ({
                    self: selfCard,
                    update: updateCard,
                    summary: summaryCard,
                    nothing: nothingInstalled,
                    heading: upToDateHeading,
                    current: currentRow
                })[row.kind]
            }

            Component {
                id: selfCard
                LauncherUpdateCard {
                    id: selfUpdate
                    // Its one control, "Download".
                    readonly property Item focusTarget: list.findNamed(selfUpdate, "download")
                    launcher: root.launcher
                }
            }
            Component {
                id: updateCard
                UpdateCard {
                    id: update
                    readonly property Item focusTarget: update
                    launcher: root.launcher
                    navigation: root.navigation
                    appId: row.appId
                }
            }
            Component {
                id: summaryCard
                HoverCard {
                    readonly property Item focusTarget: null
                    objectName: "summary"
                    //: Written in lower case in the display face.
                    title: qsTr("all up to date")
                    ColumnLayout {
                        width: parent.width
                        spacing: 8
                        Text {
                            text: qsTr("all up to date")
                            font: Theme.displayFont(30)
                            color: Theme.paper
                        }
                        Text {
                            objectName: "lastChecked"
                            text: presenter.lastCheckedText
                            font: Theme.bodyFont(13, false)
                            color: Theme.graphite
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                }
            }
            Component {
                id: nothingInstalled
                RowLayout {
                    readonly property Item focusTarget: browse
                    objectName: "nothingInstalled"
                    Text {
                        text: qsTr("You haven't installed anything yet.")
                        font: Theme.bodyFont(13, false)
                        color: Theme.faded(Theme.bone, 0.8)
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    QuietButton {
                        id: browse
                        objectName: "browseProducts"
                        text: qsTr("Browse products")
                        onClicked: presenter.browseProducts()
                    }
                    Item { Layout.fillWidth: true }
                }
            }
            Component {
                id: upToDateHeading
                Text {
                    readonly property Item focusTarget: null
                    objectName: "upToDateHeading"
                    topPadding: 6
                    //: A label in capitals.
                    text: qsTr("UP TO DATE")
                    font: Theme.bodyFont(11, true)
                    color: Theme.graphite
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
            }
            Component {
                id: currentRow
                HoverCard {
                    id: currentCard
                    readonly property Item focusTarget: currentCard
                    objectName: "current-" + row.appId
                    title: current.name
                    tappable: true
                    onTap: current.show()
                    Accessible.description: current.chipText

                    ProductPresenter {
                        id: current
                        launcher: root.launcher
                        navigation: root.navigation
                        appId: row.appId
                    }
                    RowLayout {
                        width: parent.width
                        spacing: 14
                        AppIconView {
                            // The card names the product already.
                            Accessible.ignored: true
                            app: current.app
                            size: 36
                        }
                        ProductWordmark {
                            Accessible.ignored: true
                            app: current.app
                            Layout.preferredHeight: 20
                        }
                        Item { Layout.fillWidth: true }
                        StatusChip { presenter: current }
                    }
                }
            }
        }
    }
}
