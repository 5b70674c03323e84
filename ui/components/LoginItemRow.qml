import QtQuick

// The "Open at login" switch row of the sidebar. (Being built: it takes its place only so far.)
Item {
    implicitWidth: 168
    implicitHeight: 40
}
