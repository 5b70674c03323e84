import QtQuick
import Tavuri.Components

// A product's square icon with rounded corners (radius size × 0.22): its logo, else its icon,
// else its first letter in the display face on a faint `bone` tile. `app` holds a CatalogApp.
Item {
    id: root
    property var app
    property real size: 52
    readonly property url logoURL: ProductArt.logoURL(app)
    readonly property url iconURL: ProductArt.iconURL(app)
    readonly property real cornerRadius: size * 0.22

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Graphic
    Accessible.name: ProductArt.name(app)

    Component {
        id: placeholder
        Rectangle {
            objectName: "placeholder"
            radius: root.cornerRadius
            color: Theme.faded(Theme.bone, 0.1)
            Text {
                objectName: "letter"
                anchors.centerIn: parent
                text: ProductArt.placeholderLetter(root.app)
                font: Theme.displayFont(root.size * 0.5)
                color: Theme.paper
            }
        }
    }
    Component {
        id: icon
        CachedImage {
            objectName: "icon"
            url: root.iconURL
            radius: root.cornerRadius
            fallback: placeholder
        }
    }
    Component {
        id: logo
        CachedImage {
            objectName: "logo"
            url: root.logoURL
            radius: root.cornerRadius
            fallback: root.iconURL.toString() !== "" ? icon : placeholder
        }
    }

    Loader {
        anchors.centerIn: parent
        width: root.size
        height: root.size
        sourceComponent: root.logoURL.toString() !== "" ? logo
                       : root.iconURL.toString() !== "" ? icon : placeholder
    }
}
