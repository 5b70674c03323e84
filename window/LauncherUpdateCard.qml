import QtQuick
import QtQuick.Layouts
import Tavuri.Components
import Tavuri.Window

// The offer of a newer portal: the running and the new version, the download's progress, its
// last error or the entry's note, and "Download".
HoverCard {
    id: root
    property alias launcher: presenter.launcher
    readonly property SelfUpdatePresenter presenter: presenter

    objectName: "selfUpdate"
    title: "Tavuri Portal"

    SelfUpdatePresenter { id: presenter }

    RowLayout {
        width: parent.width
        spacing: 16

        AppIconView {
            Layout.alignment: Qt.AlignTop
            app: presenter.app
            size: 52
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            spacing: 6

            Text {
                Layout.fillWidth: true
                text: "Tavuri Portal"
                font: Theme.bodyFont(18, true)
                color: Theme.paper
            }
            RowLayout {
                spacing: 8
                Accessible.role: Accessible.StaticText
                Accessible.name: presenter.versionChange
                Text {
                    text: presenter.currentVersion
                    font: Theme.bodyFont(13, false)
                    color: Theme.graphite
                }
                Symbol {
                    name: "arrow.right"
                    size: 10
                    font.bold: true
                    color: Theme.graphite
                }
                Text {
                    text: presenter.version
                    font: Theme.bodyFont(13, true)
                    color: Theme.paper
                }
            }
            ProgressBar {
                objectName: "selfProgress"
                visible: presenter.status === SelfUpdatePresenter.Progress
                Layout.fillWidth: true
                Layout.topMargin: 4
                value: presenter.progress
                Accessible.name: presenter.progressName
                Accessible.ignored: !visible
            }
            Text {
                objectName: "selfStatus"
                visible: presenter.status !== SelfUpdatePresenter.Progress
                Layout.fillWidth: true
                text: presenter.statusText
                font: Theme.bodyFont(12, false)
                color: presenter.status === SelfUpdatePresenter.Error ? Theme.faded(Theme.bone, 0.85) : Theme.graphite
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Accessible.ignored: !visible
            }
        }
        Item { Layout.minimumWidth: 8 }
        PrimaryButton {
            objectName: "download"
            Layout.alignment: Qt.AlignTop
            //: Downloads the newer portal.
            text: qsTr("Download")
            //: The Download button as a screen reader names it; %1 is the newer portal's version.
            Accessible.name: qsTr("Download Tavuri Portal %1").arg(presenter.version)
            enabled: presenter.downloadEnabled
            onClicked: presenter.download()
        }
    }
}
