import QtQuick
import Palvenor

// A flat text button: a tappable text with a little room around it.
Item {
    id: link

    property string text
    property color color: Theme.brand.primary
    property var textStyle: Theme.ogText.link
    property int weight: textStyle.weight
    signal clicked()

    implicitWidth: label.implicitWidth + 16
    implicitHeight: Math.max(36, label.implicitHeight + 12)

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: link.color
        opacity: area.pressed ? 0.12 : 0
    }

    StyledText {
        id: label
        anchors.centerIn: parent
        text: link.text
        textFormat: Text.PlainText
        textStyle: link.textStyle
        color: link.color
        font.weight: link.weight
    }

    MouseArea {
        id: area
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: link.clicked()
    }
}
