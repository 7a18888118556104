import QtQuick
import Palvenor

// The outlined button: full width, 52 high, a thin border, the label in the
// secondary text colour. Taps count only with a handler (`tappable`).
Item {
    id: button
    objectName: "zentarSecondaryButton"

    property string label
    property bool tappable: true
    signal tapped()

    width: parent ? parent.width : implicitWidth
    implicitWidth: labelText.implicitWidth + 48
    implicitHeight: 52
    height: implicitHeight

    Rectangle {
        objectName: "zentarSecondaryButtonFrame"
        anchors.fill: parent
        radius: 6
        antialiasing: true
        color: "transparent"
        border.color: Theme.colors.borderWithOpacity(0.5)
        border.width: 0.5
    }
    Rectangle {
        anchors.fill: parent
        radius: 6
        antialiasing: true
        color: Theme.colors.textPrimary
        opacity: area.pressed ? 0.08 : 0
    }
    StyledText {
        id: labelText
        objectName: "zentarSecondaryButtonLabel"
        anchors.centerIn: parent
        text: button.label
        textFormat: Text.PlainText
        textStyle: ZentarKit.text.secondaryButtonLabel
    }
    MouseArea {
        id: area
        objectName: "zentarSecondaryButtonArea"
        anchors.fill: parent
        enabled: button.tappable
        onClicked: button.tapped()
    }
}
