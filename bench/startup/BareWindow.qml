import QtQuick
import QtQuick.Controls

// The yardstick: the least a Qt Quick app shows, in the app's window size.
ApplicationWindow {
    width: 400
    height: 820
    visible: true
    title: "Palvenor"

    Text {
        anchors.centerIn: parent
        text: "Palvenor"
    }
}
