import QtQuick
import Tavuri.Components

// A tile that lights up under the pointer: content inset 18 on a radius-14 `Theme.card`
// (`Theme.cardHovered` while hovered) with a `bone` outline at 0.28 while hovered. Only a
// `tappable` card lifts (scale 1.01 about its centre, up by 1), takes focus and answers clicks
// anywhere on it, with tap(). A card that opens and shuts says so (`expandable`, `expanded`).
AccessibleItem {
    id: root

    // Whether the card answers a click, Space or Enter with tap(); a card that is not only lights up.
    property bool tappable: false
    // Whether the keyboard stops at the card (a row of a list that a screen reader reads one by
    // one); every tappable card does.
    property bool focusable: tappable
    // A card, where a keyboard focus that lost its control looks first (see MainRow.qml).
    readonly property bool isCard: true
    signal tap()
    // The card's accessible name (a clickable card is announced as a button with this name).
    property string title: ""
    readonly property bool pointerOver: pointer.hovered
    readonly property bool lifted: pointerOver && tappable
    // The lift, eased: scale about the centre and vertical offset of the whole card.
    property real lift: lifted ? 1 : 0
    readonly property real liftScale: 1 + 0.01 * lift
    readonly property real liftOffset: -1 * lift
    default property alias content: holder.data

    Behavior on lift {
        enabled: !Theme.reduceMotion
        NumberAnimation { duration: 150; easing.type: Easing.Bezier; easing.bezierCurve: Theme.easeOut }
    }

    implicitWidth: holder.childrenRect.width + 36
    implicitHeight: holder.childrenRect.height + 36
    activeFocusOnTab: focusable

    Accessible.role: tappable ? Accessible.Button : Accessible.Pane
    Accessible.name: title
    Accessible.focusable: focusable
    // A screen reader's press, listed only while the card is a button (see PrimaryButton.qml).
    function accessiblePressAction() { if (tappable && enabled) root.tap() }

    Keys.onSpacePressed: if (tappable) root.tap()
    Keys.onReturnPressed: if (tappable) root.tap()
    Keys.onEnterPressed: if (tappable) root.tap()

    HoverHandler { id: pointer }

    // The card's rounded rectangle takes the lifted geometry directly rather than through a scale
    // transform, which the software renderer draws with a clipped corner.
    Rectangle {
        objectName: "card"
        x: -root.width * (root.liftScale - 1) / 2
        y: -root.height * (root.liftScale - 1) / 2 + root.liftOffset
        width: root.width * root.liftScale
        height: root.height * root.liftScale
        radius: 14 * root.liftScale
        antialiasing: true
        color: root.pointerOver ? Theme.cardHovered : Theme.card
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
        scale: root.liftScale
        transformOrigin: Item.Center
        // The holder shares the card's centre, so scaling it about its own centre is scaling it
        // about the card's.
        transform: Translate { y: root.liftOffset }
    }
    // Cards only take focus from the keyboard, so any focus is keyboard focus.
    FocusRing { control: root; controlRadius: 14; visible: root.activeFocus }
}
