import QtQuick
import QtQuick.Layouts

// The title block at the top of a page: the title in the display face at 38 over the subtitle,
// and the `trailing` component at the right end, all aligned at their bottom edges.
RowLayout {
    id: root
    property string title: ""
    property string subtitle: ""
    property Component trailing: null

    spacing: 8

    ColumnLayout {
        Layout.alignment: Qt.AlignBottom | Qt.AlignLeft
        spacing: 4
        Text {
            objectName: "title"
            text: root.title
            font: Theme.displayFont(38)
            color: Theme.paper
            Accessible.role: Accessible.Heading
            Accessible.name: root.title
        }
        Text {
            objectName: "subtitle"
            text: root.subtitle
            font: Theme.bodyFont(14, false)
            color: Theme.faded(Theme.bone, 0.7)
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: text === ""
        }
    }
    Item { Layout.fillWidth: true }
    Loader {
        Layout.alignment: Qt.AlignBottom
        sourceComponent: root.trailing
    }
}
