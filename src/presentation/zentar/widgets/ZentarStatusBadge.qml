import QtQuick
import Palvenor

// The label as given in its colour, on a small box of the colour at 0.12
// with a border at 0.25.
Item {
    id: badge
    objectName: "zentarStatusBadge"

    property string label
    property color color: Theme.brand.primary

    implicitWidth: labelText.implicitWidth + 16
    implicitHeight: labelText.implicitHeight + 6
    width: implicitWidth
    height: implicitHeight

    Rectangle {
        objectName: "zentarStatusBadgeBox"
        anchors.fill: parent
        radius: 4
        antialiasing: true
        color: Theme.withAlpha(badge.color, 0.12)
        border.width: 0.5
        border.color: Theme.withAlpha(badge.color, 0.25)
    }
    StyledText {
        id: labelText
        objectName: "zentarStatusBadgeLabel"
        anchors.centerIn: parent
        text: badge.label
        textFormat: Text.PlainText
        textStyle: ZentarKit.text.badge
        color: badge.color
    }
}
