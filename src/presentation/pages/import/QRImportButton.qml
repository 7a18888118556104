import QtQuick
import Palvenor

// A button of the scan screen: a rounded box with the icon over its label.
// Active, it takes the brand colour.
Column {
    id: button

    property string icon
    property string label
    property bool active: false
    readonly property color tone: active ? Theme.brand.primary : Theme.colors.textSecondary
    signal tapped()

    width: 72
    spacing: 10

    Box {
        objectName: "qrImportButtonBox"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 56
        height: 56
        radius: 14
        color: button.active ? Theme.brand.primaryWithOpacity(0.2) : Theme.colors.bgCardWithOpacity(0.6)
        borderColor: button.active ? Theme.brand.primaryWithOpacity(0.5) : Theme.colors.borderWithOpacity(0.3)
        borderWidth: 1
        Icon {
            objectName: "qrImportButtonIcon"
            anchors.centerIn: parent
            name: button.icon
            size: 24
            color: button.tone
        }
    }
    StyledText {
        objectName: "qrImportButtonLabel"
        anchors.horizontalCenter: parent.horizontalCenter
        // A label wider than the button's room wraps to a second line.
        width: Math.min(implicitWidth, 96)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: button.label
        textFormat: Text.PlainText
        textStyle: Theme.text.caption
        font.pixelSize: 12
        color: button.tone
    }

    TapHandler {
        onTapped: button.tapped()
    }
}
