import QtQuick
import Palvenor

// A small tinted tag with an icon (a plan's allowance and speed).
Box {
    id: tag

    property string icon
    property string label
    property color tone: Theme.brand.primary

    implicitWidth: row.implicitWidth + 20
    implicitHeight: row.implicitHeight + 10
    radius: 8
    color: Theme.withAlpha(tone, 0.12)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: tag.icon
            size: 14
            color: tag.tone
        }
        StyledText {
            anchors.verticalCenter: parent.verticalCenter
            text: tag.label
            textFormat: Text.PlainText
            textStyle: Theme.text.caption
            color: tag.tone
        }
    }
}
