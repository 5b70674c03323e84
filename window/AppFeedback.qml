import QtQuick
import QtQuick.Layouts
import Tavuri.Components
import Tavuri.Window

// The line under a product: the progress bar with the stage while an operation runs, otherwise
// the last error or message, otherwise nothing. Only what shows exists.
ColumnLayout {
    id: root
    property ProductPresenter presenter
    readonly property int feedback: presenter ? presenter.feedback : ProductPresenter.None
    readonly property bool inFlight: feedback === ProductPresenter.Progress

    spacing: 5
    visible: feedback !== ProductPresenter.None

    Loader {
        Layout.fillWidth: true
        active: root.inFlight
        visible: active
        sourceComponent: ProgressBar {
            objectName: "progress"
            value: root.presenter.progress
            Accessible.name: root.presenter.progressName
        }
    }
    Loader {
        Layout.fillWidth: true
        active: root.feedback !== ProductPresenter.None
        visible: active
        sourceComponent: Text {
            objectName: "feedbackText"
            text: root.presenter.feedbackText
            font: Theme.bodyFont(12, false)
            color: root.inFlight ? Theme.graphite : Theme.faded(Theme.bone, 0.85)
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
