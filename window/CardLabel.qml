import QtQuick
import Tavuri.Components

// The small heading at the top of a card: `text` in capitals, bold 10, `graphite`.
Text {
    font.family: Theme.bodyFamily
    font.pixelSize: 10
    font.weight: Font.Bold
    font.capitalization: Font.AllUppercase
    color: Theme.graphite
    Accessible.role: Accessible.Heading
    Accessible.name: text
}
