import QtQuick
import QtQuick.Layouts
import Tavuri.Components
import Tavuri.Window

// The Products page: every plug-in of the catalog as a card that opens for its facts, notes and
// buttons. Only the cards in view are made; the removal question is the page's, one at a time.
ColumnLayout {
    id: root
    required property Launcher launcher
    required property AccountModel account
    required property Navigation navigation

    spacing: 20

    // Where a focus that has lost its place goes on this page: the open card (the product the
    // user came for from another page), else the first card.
    function focusFirst() {
        const selected = root.navigation ? root.navigation.selected : undefined
        const open = selected ? rows.indexOf(selected.id) : -1
        return open >= 0 ? list.focusRow(open) : list.focusFirst()
    }

    PageHeader {
        Layout.fillWidth: true
        //: The page title, written in lower case in the display face.
        title: qsTr("products")
        subtitle: qsTr("Plugins for Adobe Premiere Pro.")
    }

    ScrollList {
        id: list
        objectName: "productsScroll"
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.leftMargin: -inset
        Layout.rightMargin: -inset
        Accessible.name: qsTr("Products")
        Accessible.description: rows.description

        model: ProductRows {
            id: rows
            launcher: root.launcher
        }
        delegate: ProductRow {
            required property int index
            required property string productId
            appId: productId
            x: list.inset
            width: list.width - 2 * list.inset
            launcher: root.launcher
            navigation: root.navigation
            confirmRemove: removeDialog.opened && removeDialog.appId === appId
            onRemoveAsked: removeDialog.ask(appId)
            ListView.onPooled: visible = false
            ListView.onReused: visible = true
        }

        // The card that is open when the page appears (chosen on another page) is shown.
        Component.onCompleted: {
            const selected = root.navigation ? root.navigation.selected : undefined
            if (selected)
                show(rows.indexOf(selected.id))
        }
    }

    RemoveDialog {
        id: removeDialog
        objectName: "removeDialog"
        launcher: root.launcher
        // The focus goes back to the Remove button, or to the card when the button is gone or
        // disabled (by the removal just confirmed); with the card gone, the window finds it a place.
        onClosed: (appId) => {
            const index = rows.indexOf(appId)
            if (index < 0)
                return
            list.positionViewAtIndex(index, ListView.Contain)
            const card = list.itemAtIndex(index)
            if (!card)
                return
            const remove = card.removeButton
            if (remove && remove.visible && remove.enabled)
                remove.forceActiveFocus(Qt.TabFocusReason)
            else
                card.forceActiveFocus(Qt.TabFocusReason)
        }
    }
}
