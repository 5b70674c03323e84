import QtQuick
import QtQuick.Layouts
import Tavuri.Components
import Tavuri.UI

// The line under a product: the progress bar with the stage while an operation runs, otherwise
// the last error or message, otherwise nothing.
ColumnLayout {
    id: root
    property ProductPresenter presenter
    readonly property int feedback: presenter ? presenter.feedback : ProductPresenter.None
    readonly property bool inFlight: feedback === ProductPresenter.Progress

    spacing: 5
    visible: feedback !== ProductPresenter.None

    ProgressBar {
        objectName: "progress"
        visible: root.inFlight
        Layout.fillWidth: true
        value: root.presenter ? root.presenter.progress : 0
        Accessible.name: root.presenter ? root.presenter.progressName : ""
    }
    Text {
        objectName: "feedbackText"
        Layout.fillWidth: true
        text: root.presenter ? root.presenter.feedbackText : ""
        font: Theme.bodyFont(12, false)
        color: root.inFlight ? Theme.graphite : Theme.faded(Theme.bone, 0.85)
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
