import QtQuick
import Palvenor

// A section title with a coloured icon (announcements, help, contact).
Row {
    id: header

    property string icon
    property color iconColor: Theme.brand.primary
    property string title

    spacing: 8
    Icon {
        anchors.verticalCenter: parent.verticalCenter
        name: header.icon
        size: 22
        color: header.iconColor
    }
    StyledText {
        anchors.verticalCenter: parent.verticalCenter
        text: header.title
        textFormat: Text.PlainText
        textStyle: Theme.text.h4
    }
}
