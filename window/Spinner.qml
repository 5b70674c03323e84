import QtQuick
import Tavuri.Components

// A small indeterminate spinner: a ring of dots fading round, in `color`. It turns one dot a
// step, about twice a second: a calm turn for a wait that may last minutes (the code card's),
// each step drawn in a frame the window draws anyway (the dot field's, every 0.15 s at rest).
// With reduced motion it stands still, a ring of dots that says "waiting".
Item {
    id: root
    property color color: Theme.graphite
    property real size: 14

    objectName: "spinner"
    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Repeater {
        model: 8
        Rectangle {
            required property int index
            readonly property real angle: index * Math.PI / 4
            width: root.size * 0.22
            height: width
            radius: width / 2
            color: root.color
            opacity: 0.25 + 0.75 * index / 7
            x: root.size / 2 + Math.cos(angle) * (root.size / 2 - width / 2) - width / 2
            y: root.size / 2 + Math.sin(angle) * (root.size / 2 - width / 2) - width / 2
        }
    }
    property int step: 0
    rotation: step * 45
    // Not while nobody can see it: with reduced motion, or the window minimised.
    readonly property bool turning: visible && !Theme.reduceMotion && Window.visibility !== Window.Minimized
                                    && Window.visibility !== Window.Hidden
    property double steppedAt: 0
    function stepAfter(ms) {
        const now = Date.now()
        if (now - steppedAt < ms)
            return
        steppedAt = now
        step = (step + 1) % 8
    }
    // A step taken here is drawn in the frame under way.
    Connections {
        target: root.Window.window
        enabled: root.turning
        function onAfterAnimating() { root.stepAfter(440) }
    }
    // When the window draws nothing else (its dot field holds still behind a sheet), a step of
    // its own every 0.9 s.
    Timer {
        interval: 900
        repeat: true
        running: root.turning
        onTriggered: root.stepAfter(850)
    }
}
