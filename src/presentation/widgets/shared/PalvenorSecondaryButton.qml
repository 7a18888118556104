import QtQuick
import Palvenor

// A secondary action: translucent card face, accent border, an icon and the
// text in the accent colour. A tap emits clicked(); disabled it ignores taps
// and looks the same.
Item {
    id: button

    property string text
    property string icon
    signal clicked()

    width: parent ? parent.width : implicitWidth
    implicitWidth: 240
    implicitHeight: 48

    Box {
        anchors.fill: parent
        radius: 20
        color: Theme.colors.bgCardWithOpacity(0.76)
        borderColor: Theme.brand.accentWithOpacity(0.4)
        borderWidth: 1
    }

    Rectangle {
        anchors.fill: parent
        radius: 20
        color: Theme.brand.accent
        opacity: area.pressed ? 0.12 : 0
    }

    Row {
        anchors.centerIn: parent
        spacing: 10
        Icon {
            objectName: "secondaryButtonIcon"
            anchors.verticalCenter: parent.verticalCenter
            name: button.icon
            size: 20
            color: Theme.brand.accent
            visible: button.icon !== ""
        }
        StyledText {
            objectName: "secondaryButtonLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            textStyle: Theme.text.button
            color: Theme.brand.accent
        }
    }

    MouseArea {
        id: area
        objectName: "secondaryButtonArea"
        anchors.fill: parent
        onClicked: button.clicked()
    }
}
