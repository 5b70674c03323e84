import QtQuick
import Tavuri.Components

// A page's list, built lazily: only the rows in view and a little around them exist, and a row
// that scrolls away lends its delegate to the next one. The keyboard still reaches every row:
// Tab and Shift+Tab go through the rows' controls in order (the rows are kept in the focus chain
// in list order, and the row beyond the focused one is always partly in view, so it exists), Up
// and Down move to the next row's control, Page Up and Page Down by a page, Home and End to the
// ends; the control with the focus is kept in view. There is room around the rows for a card's
// focus ring and for a hovered card's lift and outline.
//
// A delegate sets `x: list.inset` and `width: list.width - 2 * list.inset`, may name the control
// the arrow keys give the focus to as `focusTarget` (itself when it takes the focus; a row with
// none is passed over), and hides itself while it waits to be lent to another row
// (`ListView.onPooled: visible = false`, `ListView.onReused: visible = true`): the list is on
// the accessibility bus with its rows that show, and a hidden row is not.
AccessibleItem {
    id: root
    property alias model: list.model
    property alias delegate: list.delegate
    property alias spacing: list.spacing
    readonly property alias count: list.count
    readonly property alias inset: list.inset
    readonly property alias view: list

    function focusFirst() { return list.focusFirst() }
    function focusRow(index) { return list.focusRow(index, 1) }
    function show(index) { list.show(index) }
    function positionViewAtIndex(index, mode) { list.positionViewAtIndex(index, mode) }
    function itemAtIndex(index) { return list.itemAtIndex(index) }
    function findNamed(item, name) { return list.findNamed(item, name) }

    Accessible.role: Accessible.List

    ListView {
        id: list
        anchors.fill: parent
        // The room kept on every side of the rows.
        readonly property real inset: 6
        // How much of the next row is kept in view beside the focused control.
        readonly property real lookahead: 40

        clip: true
        reuseItems: true
        spacing: 12
        topMargin: inset
        bottomMargin: inset
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.VerticalFlick
        keyNavigationEnabled: false
        highlightFollowsCurrentItem: false
        currentIndex: -1

        // The row (delegate) that holds `item`, or null when it is not in this list.
        function rowOf(item) {
            let inside = item
            while (inside && inside.parent !== list.contentItem)
                inside = inside.parent
            return inside
        }

        function targetOf(row) {
            if (!row)
                return null
            const target = row.focusTarget !== undefined ? row.focusTarget : (row.activeFocusOnTab ? row : null)
            return target && target.visible && target.enabled ? target : null
        }

        // Gives the focus to the control of the row at `index`, or of the nearest row past it in
        // the direction `step` that has one.
        function focusRow(index, step) {
            for (let at = Math.max(0, Math.min(count - 1, index)); at >= 0 && at < count; at += step) {
                positionViewAtIndex(at, ListView.Contain)
                const target = targetOf(itemAtIndex(at))
                if (target) {
                    target.forceActiveFocus(Qt.TabFocusReason)
                    return true
                }
            }
            return false
        }

        // The item named `name` inside `item`, or null.
        function findNamed(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findNamed(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }

        // The first control of the list from the top, for a focus that has lost its place.
        function focusFirst() {
            return count > 0 && focusRow(0, 1)
        }

        // Brings the row at `index` into view once the list has its size and the row is laid out,
        // the whole of it where it fits. (Rows laid out at a width not yet given would be the
        // wrong height, and the row would not stay where it was put.)
        property int pendingShow: -1
        function show(index) {
            pendingShow = index
            Qt.callLater(showPending)
        }
        function showPending() {
            if (pendingShow < 0 || width <= 0 || height <= 0)
                return
            if (pendingShow < count)
                positionViewAtIndex(pendingShow, ListView.Contain)
            pendingShow = -1
        }
        onWidthChanged: if (pendingShow >= 0) Qt.callLater(showPending)
        onHeightChanged: if (pendingShow >= 0) Qt.callLater(showPending)

        // Brings a control that took the focus from the keyboard into view. One clicked is in view
        // already, and moving the list under the pointer between the press and the release would
        // lose the click.
        function reveal(item) {
            const row = rowOf(item)
            if (!row || item.visualFocus === false)
                return
            const top = item.mapToItem(contentItem, 0, 0).y
            const bottom = top + item.height
            const least = originY - topMargin
            const most = Math.max(least, originY + contentHeight + bottomMargin - height)
            const before = row.index > 0 ? lookahead : topMargin
            const after = row.index < count - 1 ? lookahead : bottomMargin
            if (top - before < contentY)
                contentY = Math.max(least, top - before)
            else if (bottom + after > contentY + height)
                contentY = Math.min(most, bottom + after - height)
        }

        // The focus chain follows the items' order among their siblings: the rows are kept in list
        // order there, whichever delegate each has borrowed.
        function restack() {
            root.keepInOrder(list.contentItem, "index")
        }

        onContentYChanged: Qt.callLater(restack)
        onCountChanged: Qt.callLater(restack)
        Connections {
            target: list.contentItem
            function onChildrenChanged() { Qt.callLater(list.restack) }
        }

        Connections {
            target: list.Window.window
            function onActiveFocusItemChanged() {
                const item = list.Window.window.activeFocusItem
                if (item)
                    list.reveal(item)
            }
        }

        Keys.onUpPressed: (event) => { event.accepted = moveBy(-1) }
        Keys.onDownPressed: (event) => { event.accepted = moveBy(1) }
        Keys.onPressed: (event) => {
            switch (event.key) {
            case Qt.Key_PageUp: event.accepted = moveByPage(-1); break
            case Qt.Key_PageDown: event.accepted = moveByPage(1); break
            case Qt.Key_Home: event.accepted = focusRow(0, 1); break
            case Qt.Key_End: event.accepted = focusRow(count - 1, -1); break
            }
        }

        function focusedRow() {
            const row = rowOf(list.Window.window ? list.Window.window.activeFocusItem : null)
            return row ? row.index : -1
        }

        function moveBy(step) {
            const at = focusedRow()
            return at >= 0 && at + step >= 0 && at + step < count && focusRow(at + step, step)
        }

        // The row a page away from the focused one: the first row below the view's bottom edge (or
        // above its top edge), or the last (or first) row.
        function moveByPage(step) {
            const at = focusedRow()
            if (at < 0)
                return false
            const row = itemAtIndex(at)
            const y = step > 0 ? row.y + height : row.y + row.height - height
            let target = indexAt(inset + 1, y)
            if (target < 0)
                target = step > 0 ? count - 1 : 0
            if (target === at)
                target = at + step
            return target >= 0 && target < count && focusRow(target, step)
        }
    }
}
