import QtQuick
import Tavuri.Components
import Tavuri.Window

// A product's one action, "Install" or "Update", or nothing (then no button exists at all);
// enabled as the presenter says, and announced with its product: "Install Cutter".
Loader {
    id: root
    property ProductPresenter presenter

    active: presenter !== null && presenter.actionTitle !== ""
    visible: active
    sourceComponent: PrimaryButton {
        objectName: "action"
        text: root.presenter.actionTitle
        Accessible.name: root.presenter.actionName
        enabled: root.presenter.actionEnabled
        onClicked: root.presenter.act()
    }
}
