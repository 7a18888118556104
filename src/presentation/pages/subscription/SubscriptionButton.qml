import QtQuick
import Palvenor

// A button of the subscription page: filled with `tone` and white text, or
// outlined in `tone` (`outlined`), or on the card colour (`plain`).
Item {
    id: button

    property string label
    property string icon
    property color tone: Theme.brand.primary
    property bool outlined: false
    property bool plain: false
    property real radius: 14
    signal clicked()

    // From the label's own width: the label is narrowed to the button's width.
    implicitWidth: label.implicitWidth + (icon !== "" ? 26 : 0) + 32
    implicitHeight: 44

    Box {
        anchors.fill: parent
        radius: button.radius
        color: button.outlined ? "transparent" : button.plain ? Theme.colors.bgCard : button.tone
        borderColor: button.outlined ? button.tone : button.plain ? Theme.colors.borderWithOpacity(0.6) : "transparent"
        borderWidth: button.outlined || button.plain ? 1 : 0
    }

    Rectangle {
        anchors.fill: parent
        radius: button.radius
        color: Theme.colors.textPrimary
        opacity: area.pressed ? 0.08 : 0
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.icon !== ""
            name: button.icon
            size: 18
            color: label.color
        }
        StyledText {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            text: button.label
            textFormat: Text.PlainText
            textStyle: Theme.text.button
            // A label wider than the button wraps to a second line at a word,
            // and is drawn smaller when even that does not fit.
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            fontSizeMode: Text.Fit
            minimumPixelSize: 11
            lineHeightMode: Text.ProportionalHeight
            lineHeight: 1
            horizontalAlignment: Text.AlignHCenter
            width: Math.min(implicitWidth, button.width - 24 - (button.icon !== "" ? 26 : 0))
            height: button.height - 4
            color: button.outlined ? button.tone : button.plain ? Theme.colors.textPrimary : Theme.brand.onPrimary
        }
    }

    MouseArea {
        id: area
        objectName: button.objectName + "Area"
        anchors.fill: parent
        onClicked: button.clicked()
    }
}
