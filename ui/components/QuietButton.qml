import QtQuick
import Tavuri.Components

// A text-only button: `text` in bold 12, `graphite`, turning `paper` at once under the pointer;
// 0.4 opacity and no clicks when disabled. No background, no press scaling.
Pressable {
    id: root


    Accessible.role: Accessible.Button
    Accessible.name: text
    // A screen reader's press does what a click does: the control lists a press action because
    // it has this function (an Accessible.onPressAction handler would list a second one), and a
    // disabled control is announced as unavailable and does nothing.
    function accessiblePressAction() { if (root.enabled) root.clicked() }

    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: Text {
        objectName: "label"
        text: root.text
        font: Theme.bodyFont(12, true)
        color: root.hovered && root.enabled ? Theme.paper : Theme.graphite
        opacity: root.enabled ? 1 : 0.4
    }

    FocusRing { control: root; controlRadius: 4 }
}
