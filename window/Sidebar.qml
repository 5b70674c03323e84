import QtQuick
import QtQuick.Layouts
import Tavuri.Components
import Tavuri.Window

// The sidebar, 204 wide: the wordmark meter and caption, the four pages, the set-up lines, the
// launch-at-login row, "Check again" and the version.
Rectangle {
    id: root
    required property Launcher launcher
    required property Navigation navigation
    property bool wordmarkVisible: true

    // The platform's standard ease-in curve.
    readonly property var easeIn: [0.42, 0, 1, 1, 1, 1]

    width: 204
    color: Theme.faded(Theme.bone, 0.035)

    // The entry of the page shown, for a keyboard focus that has lost its place.
    function selectedEntry() {
        for (let i = 0; i < navigation.children.length; ++i) {
            const entry = navigation.children[i]
            if (entry.selected)
                return entry
        }
        return null
    }

    SidebarPresenter {
        id: presenter
        launcher: root.launcher
        navigation: root.navigation
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 18
        anchors.rightMargin: 18
        anchors.topMargin: 22
        anchors.bottomMargin: 20
        spacing: 0

        WordmarkMeter {
            objectName: "wordmarkMeter"
            Layout.preferredWidth: 140
            Layout.preferredHeight: 140 * 338 / 648
            Layout.leftMargin: -6
            Layout.bottomMargin: 2
            value: root.launcher.overallProgress
            opacity: root.wordmarkVisible ? 1 : 0
            Behavior on opacity {
                SequentialAnimation {
                    PauseAnimation { duration: 550 }
                    NumberAnimation { duration: 300; easing.type: Easing.Bezier; easing.bezierCurve: root.easeIn }
                }
            }
            Accessible.role: Accessible.ProgressBar
            Accessible.name: "Tavuri Portal"
        }
        Text {
            Layout.bottomMargin: 22
            text: "portal"
            font: Theme.displayFont(14)
            color: Theme.graphite
            Accessible.ignored: true
        }

        // The rows of a Repeater sit in a positioner, never straight in a layout: Qt 6.4's layouts
        // keep the rows a Repeater has replaced until their next polish, and a resize before then
        // (the window's first one, say, after a link has switched the page) reads the freed rows.
        // The pages, announced as tabs of which one is selected.
        Column {
            id: navigation
            objectName: "navigation"
            Layout.fillWidth: true
            spacing: 4
            Accessible.role: Accessible.PageTabList
            Accessible.name: qsTr("Pages")
            // The model is the number of entries, not the list itself: a new list (every change of
            // page or badge) then updates the entries in place instead of making new ones, so the
            // entry a keyboard user just pressed keeps the focus.
            Repeater {
                model: presenter.navItems.length
                NavItem {
                    required property int index
                    readonly property var modelData: presenter.navItems[index]
                    objectName: "nav" + modelData.title
                    width: navigation.width
                    text: modelData.title
                    symbol: modelData.symbol
                    selected: modelData.selected
                    badge: modelData.badge
                    Accessible.description: modelData.badgeDescription
                    onClicked: presenter.choose(modelData.tab)
                }
            }
        }

        Item { Layout.fillHeight: true }

        Column {
            objectName: "setupLines"
            Layout.bottomMargin: 12
            spacing: 7
            Repeater {
                model: presenter.setupLines
                SetupLine {
                    required property var modelData
                    objectName: "setup-" + modelData.name
                    ok: modelData.ok
                    text: modelData.text
                }
            }
        }

        LoginItemRow {
            Layout.fillWidth: true
            Layout.bottomMargin: 12
        }

        RowLayout {
            Layout.fillWidth: true
            QuietButton {
                objectName: "checkAgain"
                text: presenter.checkTitle
                Accessible.name: presenter.checkName
                enabled: presenter.checkEnabled
                onClicked: presenter.checkAgain()
            }
            Item { Layout.fillWidth: true }
            Text {
                objectName: "version"
                text: presenter.versionText
                font: Theme.bodyFont(11, false)
                color: Theme.graphite
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
