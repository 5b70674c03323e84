import QtQuick
import QtQuick.Layouts
import Tavuri.Components
import Tavuri.UI

// The products page. (Being built: only its header so far.)
ColumnLayout {
    id: root
    required property Launcher launcher
    required property AccountModel account

    spacing: 20

    PageHeader {
        Layout.fillWidth: true
        title: "products"
    }
}
