import QtQuick
import Palvenor

// A flat text button: a tappable text with a little room around it.
Item {
    id: link

    property string text
    property color color: Theme.brand.primary
    property real size: 14
    property int weight: Font.Normal
    property var action: null

    implicitWidth: label.implicitWidth + 16
    implicitHeight: Math.max(36, label.implicitHeight + 12)

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: link.color
        opacity: area.pressed ? 0.12 : 0
    }

    Text {
        id: label
        anchors.centerIn: parent
        text: link.text
        textFormat: Text.PlainText
        color: link.color
        font.pixelSize: link.size
        font.weight: link.weight
    }

    MouseArea {
        id: area
        anchors.fill: parent
        enabled: typeof link.action === "function"
        cursorShape: Qt.PointingHandCursor
        onClicked: link.action()
    }
}
