import QtQuick
import Palvenor

// A text action of a settings dialog: the theme's text button, in the
// colour the caller gives.
Item {
    id: action

    property string text
    property color textColor: Theme.brand.primary
    signal clicked()

    implicitWidth: Math.max(Theme.data.textButton.minimumWidth, label.implicitWidth + 24)
    implicitHeight: Theme.data.textButton.minimumHeight

    Rectangle {
        anchors.fill: parent
        radius: Theme.data.textButton.radius
        color: action.textColor
        opacity: area.pressed ? 0.12 : 0
    }
    StyledText {
        id: label
        anchors.centerIn: parent
        text: action.text
        textStyle: Theme.data.textButton.textStyle
        color: action.textColor
    }
    MouseArea {
        id: area
        objectName: action.objectName + "Area"
        anchors.fill: parent
        onClicked: action.clicked()
    }
}
