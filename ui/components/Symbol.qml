import QtQuick
import Tavuri.Components

// A named symbol ("chevron.down") drawn from the symbol font; size and colour come from the user.
Text {
    property string name: ""
    property real size: 13

    text: Symbols.glyph(name)
    font.family: Symbols.family
    font.pixelSize: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}
