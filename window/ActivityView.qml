import QtQuick
import QtQuick.Layouts
import Tavuri.Components
import Tavuri.Window

// The Activity page: the log of installs, updates, removals and failures, newest first, each
// with how long ago it happened, and "Clear" while there is something to clear. Every entry is a
// stop of the keyboard, so that a screen reader reads them one by one.
ColumnLayout {
    id: root
    required property Launcher launcher
    required property Navigation navigation
    required property AccountModel account

    spacing: 20

    // The first control of the page, for a focus that has lost its place.
    function focusFirst() { return list.focusFirst() }

    ActivityPresenter {
        id: presenter
        launcher: root.launcher
    }

    PageHeader {
        Layout.fillWidth: true
        //: The page title, written in lower case in the display face.
        title: qsTr("activity")
        subtitle: qsTr("What you've installed, updated and removed here.")
        trailing: presenter.empty ? null : clearButton
    }
    Component {
        id: clearButton
        QuietButton {
            objectName: "clear"
            //: Empties the activity log.
            text: qsTr("Clear")
            Accessible.name: qsTr("Clear the activity")
            onClicked: presenter.clear()
        }
    }

    // Made only while the log is empty, so that a screen reader does not come across it otherwise.
    Loader {
        active: presenter.empty
        visible: active
        sourceComponent: Text {
            objectName: "emptyState"
            text: qsTr("Nothing yet. Installs and updates you do here will be listed.")
            font: Theme.bodyFont(13, false)
            color: Theme.graphite
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    ScrollList {
        id: list
        objectName: "activityList"
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.leftMargin: -inset
        Layout.rightMargin: -inset
        spacing: 8
        visible: !presenter.empty
        Accessible.name: qsTr("Activity")
        Accessible.description: presenter.description
        model: presenter.list

        delegate: HoverCard {
            id: entry
            required property int index
            required property string text
            required property bool failure
            required property string when
            objectName: "activityRow"
            x: list.inset
            width: list.width - 2 * list.inset
            focusable: true
            ListView.onPooled: visible = false
            ListView.onReused: visible = true
            title: qsTr("%1, %2").arg(entry.text).arg(entry.when)
            Accessible.role: Accessible.ListItem
            RowLayout {
                width: parent.width
                spacing: 12
                Rectangle {
                    objectName: "dot"
                    implicitWidth: 6
                    implicitHeight: 6
                    radius: 3
                    color: entry.failure ? Theme.signal : Theme.paper
                }
                Text {
                    Layout.fillWidth: true
                    text: entry.text
                    font: Theme.bodyFont(14, true)
                    color: Theme.paper
                    wrapMode: Text.WordWrap
                }
                Text {
                    objectName: "when"
                    text: entry.when
                    font: Theme.bodyFont(12, false)
                    color: Theme.graphite
                }
            }
        }
    }
}
