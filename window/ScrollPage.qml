import QtQuick

// The scrolling part of a page: a vertical list with no scroll indicators that brings the
// control with the keyboard focus into view. Children go into its column, which keeps `inset`
// free on every side for a focus ring drawn outside a card.
Flickable {
    id: root
    default property alias content: column.data
    property alias spacing: column.spacing
    readonly property real inset: 6

    contentWidth: width
    contentHeight: column.implicitHeight + 2 * inset
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    flickableDirection: Flickable.VerticalFlick

    // An item to bring into view once the column has placed it and the page has its size.
    property Item pending: null

    onHeightChanged: revealPending()

    function revealPending() {
        if (!pending || height <= 0 || contentHeight <= 0)
            return
        reveal(pending)
        pending = null
    }

    function reveal(item) {
        let inside = item
        while (inside && inside !== column)
            inside = inside.parent
        if (!inside)
            return
        const top = item.mapToItem(root.contentItem, 0, 0).y
        const bottom = top + item.height
        if (top < contentY)
            contentY = Math.max(0, top - 8)
        else if (bottom > contentY + height)
            contentY = Math.min(Math.max(0, contentHeight - height), bottom - height + 8)
    }

    Connections {
        target: root.Window.window
        function onActiveFocusItemChanged() {
            if (root.Window.window.activeFocusItem)
                root.reveal(root.Window.window.activeFocusItem)
        }
    }

    Column {
        id: column
        x: root.inset
        y: root.inset
        width: root.width - 2 * root.inset
        spacing: 12
        onPositioningComplete: root.revealPending()
    }
}
