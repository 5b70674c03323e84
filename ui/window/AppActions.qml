import QtQuick
import Tavuri.Components
import Tavuri.UI

// A product's one action, "Install" or "Update", or nothing; enabled as the presenter says.
PrimaryButton {
    id: root
    property ProductPresenter presenter

    objectName: "action"
    visible: text !== ""
    text: presenter ? presenter.actionTitle : ""
    enabled: presenter !== null && presenter.actionEnabled
    onClicked: presenter.act()
}
