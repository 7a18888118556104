import QtQuick
import Palvenor

// A text action of a settings dialog.
Item {
    id: action

    property string text
    property color textColor: Theme.brand.primary
    signal clicked()

    implicitWidth: label.implicitWidth + 32
    implicitHeight: 40

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: action.textColor
        opacity: area.pressed ? 0.12 : 0
    }
    StyledText {
        id: label
        anchors.centerIn: parent
        text: action.text
        textStyle: Theme.text.button
        color: action.textColor
    }
    MouseArea {
        id: area
        objectName: action.objectName + "Area"
        anchors.fill: parent
        onClicked: action.clicked()
    }
}
