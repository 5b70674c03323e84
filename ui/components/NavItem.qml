import QtQuick
import Tavuri.Components
import QtQuick.Layouts

// One sidebar entry: symbol, bold title and, when `badge` > 0, a `signal` capsule with the count.
// `paper` when selected, `bone` 0.95 hovered or 0.6 otherwise, on a radius-9 `bone` tint of 0.12
// when selected or 0.06 while hovered. Presses shrink it to 0.96. Clicks arrive as clicked().
// Announced as a page tab, selected or not.
Pressable {
    id: root

    property string symbol: ""
    property bool selected: false
    property int badge: 0
    readonly property bool showsBadge: badge > 0
    readonly property color foreground: selected ? Theme.paper
                                                 : Theme.faded(Theme.bone, hovered ? 0.95 : 0.6)


    // A tab of the window's pages: a screen reader says which one is selected.
    Accessible.role: Accessible.PageTab
    Accessible.name: text
    Accessible.selectable: true
    Accessible.selected: selected
    // A screen reader's press does what a click does (see PrimaryButton.qml).
    function accessiblePressAction() { if (root.enabled) root.clicked() }
    Accessible.description: showsBadge ? badge.toString() : ""

    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: PressStyle {
        pressed: root.pressed
        implicitWidth: row.implicitWidth + 24
        implicitHeight: row.implicitHeight + 18

        Rectangle {
            objectName: "tint"
            anchors.fill: parent
            radius: 9
            color: Theme.faded(Theme.bone, root.selected ? 0.12 : root.hovered ? 0.06 : 0)
            Behavior on color {
                ColorAnimation { duration: 120; easing.type: Easing.Bezier; easing.bezierCurve: Theme.easeOut }
            }
        }
        RowLayout {
            id: row
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            anchors.topMargin: 9
            anchors.bottomMargin: 9
            spacing: 10

            Symbol {
                name: root.symbol
                size: 13
                font.weight: Font.DemiBold
                color: root.foreground
                Layout.preferredWidth: 18
                Behavior on color {
                    ColorAnimation { duration: 120; easing.type: Easing.Bezier; easing.bezierCurve: Theme.easeOut }
                }
            }
            Text {
                objectName: "title"
                text: root.text
                font: Theme.bodyFont(14, true)
                color: root.foreground
                Behavior on color {
                    ColorAnimation { duration: 120; easing.type: Easing.Bezier; easing.bezierCurve: Theme.easeOut }
                }
            }
            Item { Layout.fillWidth: true }
            Rectangle {
                objectName: "badge"
                visible: root.showsBadge
                implicitWidth: badgeText.implicitWidth + 14
                implicitHeight: badgeText.implicitHeight + 4
                radius: height / 2
                color: Theme.signal
                Text {
                    id: badgeText
                    objectName: "badgeText"
                    anchors.centerIn: parent
                    text: root.badge.toString()
                    font: Theme.bodyFont(11, true)
                    color: Theme.paper
                }
            }
        }
    }

    FocusRing { control: root; controlRadius: 9 }
}
