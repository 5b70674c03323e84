pragma Singleton
import QtQuick

// The visual vocabulary: five colours, the greys of a card, two faces, one easing curve, and
// whether things may move.
QtObject {
    readonly property color ink: Qt.rgba(0.039, 0.039, 0.039, 1)
    readonly property color signal: Qt.rgba(1.0, 0.231, 0.114, 1)
    readonly property color bone: Qt.rgba(0.953, 0.937, 0.91, 1)
    readonly property color graphite: Qt.rgba(0.541, 0.541, 0.541, 1)
    readonly property color paper: "white"
    // A card's surface (HoverCard, the account cards, the dialogs): an opaque grey of white level
    // 0.095, and 0.125 under the pointer.
    readonly property color card: Qt.rgba(0.095, 0.095, 0.095, 1)
    readonly property color cardHovered: Qt.rgba(0.125, 0.125, 0.125, 1)

    // The user asked the desktop to reduce motion: nothing moves by itself, and nothing slides or
    // turns when it changes. The window sets it from the desktop's setting.
    property bool reduceMotion: false

    // The platform's standard ease-out curve, cubic-bezier(0, 0, 0.58, 1), for easing.bezierCurve.
    readonly property var easeOut: [0, 0, 0.58, 1, 1, 1]

    readonly property string displayFamily: "DotGothic16"
    readonly property string bodyFamily: "Inter Tight"

    // A colour at an opacity: the opacity multiplies the colour's alpha.
    function faded(colour, opacity) {
        return Qt.rgba(colour.r, colour.g, colour.b, colour.a * opacity)
    }

    // The dot-matrix display face ("DotGothic16-Regular") at a pixel size.
    function displayFont(size) {
        return Qt.font({ family: displayFamily, pixelSize: size })
    }

    // "InterTight-Bold" when bold, otherwise "InterTight-Regular", at a pixel size.
    function bodyFont(size, bold) {
        return Qt.font({ family: bodyFamily, pixelSize: size, weight: bold ? Font.Bold : Font.Normal })
    }
}
