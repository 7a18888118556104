import QtQuick
import Palvenor

// A tile with an icon over a label showing an on or off value. A tap asks
// for the opposite through toggled(); the look changes only when its owner
// passes the new value, over the kit's transition.
Item {
    id: tile
    objectName: "zentarToggleCard"

    property string icon
    property string label
    property bool value: false
    signal toggled(bool newValue)

    implicitWidth: Math.max(iconGlyph.width, labelText.implicitWidth) + 24
    implicitHeight: iconGlyph.height + 4 + labelText.implicitHeight + 24

    readonly property color foreground: value ? Theme.brand.primary : Theme.colors.textTertiary

    Rectangle {
        objectName: "zentarToggleCardFace"
        anchors.fill: parent
        radius: 8
        antialiasing: true
        color: tile.value ? Theme.brand.primaryWithOpacity(0.12) : Theme.colors.bgCardWithOpacity(0.5)
        border.width: 0.5
        border.color: tile.value ? Theme.brand.primaryWithOpacity(0.4) : Theme.colors.borderWithOpacity(0.3)
        Behavior on color { ColorAnimation { duration: ZentarKit.transition } }
        Behavior on border.color { ColorAnimation { duration: ZentarKit.transition } }
    }
    Rectangle {
        anchors.fill: parent
        radius: 8
        antialiasing: true
        color: Theme.colors.textPrimary
        opacity: area.pressed ? 0.06 : 0
    }

    Column {
        anchors.centerIn: parent
        width: parent.width - 24
        spacing: 4
        Icon {
            id: iconGlyph
            objectName: "zentarToggleCardIcon"
            anchors.horizontalCenter: parent.horizontalCenter
            name: tile.icon
            size: 20
            color: tile.foreground
            Behavior on color { ColorAnimation { duration: ZentarKit.transition } }
        }
        StyledText {
            id: labelText
            objectName: "zentarToggleCardLabel"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            maximumLineCount: 1
            text: tile.label
            textFormat: Text.PlainText
            textStyle: ZentarKit.text.toggleLabel
            color: tile.foreground
            font.weight: tile.value ? Font.DemiBold : Font.Normal
            Behavior on color { ColorAnimation { duration: ZentarKit.transition } }
        }
    }

    MouseArea {
        id: area
        objectName: "zentarToggleCardArea"
        anchors.fill: parent
        onClicked: tile.toggled(!tile.value)
    }
}
