import QtQuick
import Palvenor

// A round icon button without a face of its own (eye toggles, back arrow).
Item {
    id: button

    property string icon
    property color color: Theme.og.textMuted
    property real size: 24
    signal clicked()

    implicitWidth: 40
    implicitHeight: 40

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: button.color
        opacity: area.pressed ? 0.12 : 0
    }

    Icon {
        anchors.centerIn: parent
        name: button.icon
        size: button.size
        color: button.color
    }

    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: button.clicked()
    }
}
