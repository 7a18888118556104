import QtQuick
import Palvenor

// The skin's outlined button with a leading icon. It has no disabled or
// loading look.
Item {
    id: button

    property string label
    property string icon
    signal clicked()

    width: parent ? parent.width : implicitWidth
    implicitWidth: 240
    implicitHeight: 56

    Box {
        anchors.fill: parent
        radius: 14
        color: Theme.brand.primaryWithOpacity(0.1)
        borderColor: Theme.brand.primaryWithOpacity(0.3)
        borderWidth: 1
    }

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: Theme.brand.primary
        opacity: area.pressed ? 0.12 : 0
    }

    Row {
        anchors.centerIn: parent
        spacing: 8
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: button.icon
            size: 20
            color: Theme.brand.primary
            visible: button.icon !== ""
        }
        StyledText {
            objectName: "ogSecondaryButtonLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: button.label
            textFormat: Text.PlainText
            textStyle: Theme.ogText.button
            color: Theme.brand.primary
        }
    }

    MouseArea {
        id: area
        objectName: "ogSecondaryButtonArea"
        anchors.fill: parent
        onClicked: button.clicked()
    }
}
