import QtQuick
import QtQuick.Layouts
import Tavuri.Components
import Tavuri.Window

// A product's state on this machine in bold 12: "Checking…", an outlined dot with "Coming soon",
// "Not installed", a `signal` dot with "1.2.0 installed, 1.3.0 ready", or a check mark with
// "Installed 1.2.0". Which one is the presenter's.
RowLayout {
    id: root
    property ProductPresenter presenter
    readonly property int chip: presenter ? presenter.chip : ProductPresenter.Checking

    spacing: 6
    Accessible.role: Accessible.StaticText
    Accessible.name: label.text

    Rectangle {
        objectName: "chipDot"
        visible: root.chip === ProductPresenter.ComingSoon || root.chip === ProductPresenter.UpdateReady
        implicitWidth: 7
        implicitHeight: 7
        radius: 3.5
        color: root.chip === ProductPresenter.UpdateReady ? Theme.signal : "transparent"
        border.width: root.chip === ProductPresenter.ComingSoon ? 1 : 0
        border.color: Theme.graphite
    }
    Symbol {
        objectName: "chipCheck"
        visible: root.chip === ProductPresenter.Installed
        name: "checkmark"
        size: 10
        font.bold: true
        color: Theme.paper
    }
    Text {
        id: label
        objectName: "chipText"
        text: root.presenter ? root.presenter.chipText : ""
        font: Theme.bodyFont(12, true)
        color: root.chip === ProductPresenter.UpdateReady ? Theme.paper
             : root.chip === ProductPresenter.Installed ? Theme.faded(Theme.bone, 0.85) : Theme.graphite
    }
}
