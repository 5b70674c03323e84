import QtQuick
import QtQuick.Layouts
import Tavuri.Components

// One set-up status line of the sidebar: a check mark when `ok`, a dash when not, and the text.
RowLayout {
    id: root
    property bool ok: false
    property string text: ""

    spacing: 8

    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Symbol {
        name: root.ok ? "checkmark" : "minus"
        size: 9
        font.bold: true
        color: root.ok ? Theme.paper : Theme.graphite
        Layout.preferredWidth: 10
    }
    Text {
        objectName: "text"
        text: root.text
        font: Theme.bodyFont(12, false)
        color: root.ok ? Theme.faded(Theme.bone, 0.8) : Theme.graphite
        Accessible.ignored: true
    }
}
