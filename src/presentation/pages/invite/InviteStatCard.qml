import QtQuick
import Palvenor

// One figure of the invitation statistics: its icon and label on one line,
// the value below, large and bold in its colour.
Box {
    id: card

    property string label
    property string value
    property string icon
    property color tone

    implicitHeight: column.implicitHeight + 32
    radius: 16
    color: Theme.colors.bgCard
    borderColor: Theme.colors.borderWithOpacity(0.6)
    borderWidth: 1

    Column {
        id: column
        x: 16
        y: 16
        width: card.width - 32
        spacing: 10

        Row {
            spacing: 6
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: card.icon
                size: 18
                color: card.tone
            }
            StyledText {
                anchors.verticalCenter: parent.verticalCenter
                text: card.label
                textFormat: Text.PlainText
                textStyle: Theme.text.bodySmall
                color: Theme.colors.textSecondary
            }
        }
        StyledText {
            objectName: "inviteStatValue"
            width: parent.width
            elide: Text.ElideRight
            text: card.value
            textFormat: Text.PlainText
            textStyle: Theme.text.h3
            font.weight: Font.Bold
            color: card.tone
        }
    }
}
