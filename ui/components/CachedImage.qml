import QtQuick
import Tavuri.Components

// An image from the web service: the cached copy at once, then the fresh download; the
// `fallback` component once neither could be had; nothing while loading.
Item {
    id: root
    property url url
    property Component fallback: null
    // Corner radius the picture is clipped to.
    property real radius: 0
    readonly property alias hasImage: picture.hasImage
    readonly property alias failed: picture.failed
    readonly property alias sourceSize: picture.sourceSize
    readonly property Item fallbackItem: fallbackLoader.item

    CachedPicture {
        id: picture
        objectName: "picture"
        anchors.fill: parent
        url: root.url
        radius: root.radius
    }
    Loader {
        id: fallbackLoader
        objectName: "fallback"
        anchors.fill: parent
        active: picture.failed && !picture.hasImage
        sourceComponent: root.fallback
    }
}
