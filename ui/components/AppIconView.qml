import QtQuick
import Tavuri.Components

// A product's square icon with rounded corners (radius size × 0.22): the pictures of
// ProductArt.iconSteps (its logo, else its icon) one after another, else its first letter in
// the display face on a faint `bone` tile. `app` holds a CatalogApp.
Item {
    id: root
    property var app
    property real size: 52
    // At most two steps; each one that fails hands over to the next, the last to the letter.
    readonly property var steps: ProductArt.iconSteps(app)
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
        id: secondStep
        CachedImage {
            objectName: root.steps[1].name
            url: root.steps[1].url
            radius: root.cornerRadius
            fallback: placeholder
        }
    }
    Component {
        id: firstStep
        CachedImage {
            objectName: root.steps[0].name
            url: root.steps[0].url
            radius: root.cornerRadius
            fallback: root.steps.length > 1 ? secondStep : placeholder
        }
    }

    Loader {
        anchors.centerIn: parent
        width: root.size
        height: root.size
        sourceComponent: root.steps.length > 0 ? firstStep : placeholder
    }
}
