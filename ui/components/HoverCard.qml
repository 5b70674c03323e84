import QtQuick

// A tile that lights up under the pointer: content inset 18 on a radius-14 card of white level
// 0.095 (0.125 while hovered) with a `bone` outline at 0.28 while hovered. Only a card with a
// `tap` function lifts (scale 1.01, up by 1), takes focus and answers clicks anywhere on it.
Item {
    id: root

    // Called on a click, Space or Enter; a card without it only lights up.
    property var tap: null
    readonly property bool tappable: typeof tap === "function"
    // The card's accessible name (a clickable card is announced as a button with this name).
    property string title: ""
    readonly property bool pointerOver: pointer.hovered
    readonly property bool lifted: pointerOver && tappable
    default property alias content: holder.data

    implicitWidth: holder.childrenRect.width + 36
    implicitHeight: holder.childrenRect.height + 36
    activeFocusOnTab: tappable

    Accessible.role: tappable ? Accessible.Button : Accessible.Pane
    Accessible.name: title
    Accessible.focusable: tappable
    Accessible.onPressAction: if (tappable) tap()

    Keys.onSpacePressed: if (tappable) tap()
    Keys.onReturnPressed: if (tappable) tap()
    Keys.onEnterPressed: if (tappable) tap()

    scale: lifted ? 1.01 : 1
    transform: Translate {
        y: root.lifted ? -1 : 0
        Behavior on y { NumberAnimation { duration: 150; easing.type: Easing.Bezier; easing.bezierCurve: Theme.easeOut } }
    }
    Behavior on scale { NumberAnimation { duration: 150; easing.type: Easing.Bezier; easing.bezierCurve: Theme.easeOut } }

    HoverHandler { id: pointer }

    Rectangle {
        objectName: "card"
        anchors.fill: parent
        radius: 14
        color: root.pointerOver ? Qt.rgba(0.125, 0.125, 0.125, 1) : Qt.rgba(0.095, 0.095, 0.095, 1)
        border.width: 1
        border.color: Theme.faded(Theme.bone, root.pointerOver ? 0.28 : 0)
        Behavior on color { ColorAnimation { duration: 150; easing.type: Easing.Bezier; easing.bezierCurve: Theme.easeOut } }
        Behavior on border.color { ColorAnimation { duration: 150; easing.type: Easing.Bezier; easing.bezierCurve: Theme.easeOut } }
    }
    // The whole card, insets included, is the hit area; controls inside it take their own clicks.
    MouseArea {
        anchors.fill: parent
        enabled: root.tappable
        onClicked: root.tap()
    }
    Item {
        id: holder
        anchors.fill: parent
        anchors.margins: 18
    }
    // Cards only take focus from the keyboard, so any focus is keyboard focus.
    FocusRing { control: root; controlRadius: 14; visible: root.activeFocus }
}
