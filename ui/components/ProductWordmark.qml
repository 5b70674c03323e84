import QtQuick
import Tavuri.Components

// A product's name as its wordmark picture, or failing that as its lower-cased name in the
// display face at height × 0.8. Framed to its height, width following the content, leading-aligned.
Item {
    id: root
    property var app
    readonly property var steps: ProductArt.wordmarkSteps(app)

    // The wordmark is framed to the item's height.
    implicitHeight: 20
    implicitWidth: content.item ? content.item.implicitWidth : 0
    Accessible.role: Accessible.Graphic
    Accessible.name: ProductArt.name(root.app)

    Component {
        id: textForm
        Text {
            objectName: "wordmarkText"
            text: ProductArt.wordmarkText(root.app)
            font: Theme.displayFont(root.height * 0.8)
            color: Theme.paper
            verticalAlignment: Text.AlignVCenter
        }
    }
    Component {
        id: picture
        CachedImage {
            objectName: "wordmarkImage"
            url: root.steps[0].url
            fallback: textForm
            implicitWidth: hasImage && sourceSize.height > 0
                           ? sourceSize.width * root.height / sourceSize.height
                           : fallbackItem ? fallbackItem.implicitWidth : 0
        }
    }

    Loader {
        id: content
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        height: root.height
        width: item ? item.implicitWidth : 0
        sourceComponent: root.steps.length > 0 ? picture : textForm
    }
}
