import QtQuick
import Palvenor

// The standard app bar of the plain screens (invitations, password reset):
// a back arrow at the left that pops the page, the title beside it, on the
// theme's page colour with a hairline below.
Rectangle {
    id: bar
    objectName: "toolkitAppBar"

    property string title
    property var router: AppRouter

    width: parent ? parent.width : implicitWidth
    implicitWidth: 360
    implicitHeight: 56
    color: Theme.colors.bgPrimary

    Item {
        id: backButton
        objectName: "toolkitAppBarBack"
        x: 4
        anchors.verticalCenter: parent.verticalCenter
        width: 48
        height: 48

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: Theme.colors.textPrimary
            opacity: backArea.pressed ? 0.12 : 0
        }
        Icon {
            anchors.centerIn: parent
            name: Icons.arrowBack
            size: 24
            color: Theme.colors.textPrimary
        }
        MouseArea {
            id: backArea
            objectName: "toolkitAppBarBackArea"
            anchors.fill: parent
            onClicked: bar.router.pop()
        }
    }

    StyledText {
        objectName: "toolkitAppBarTitle"
        anchors.left: backButton.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        text: bar.title
        textFormat: Text.PlainText
        textStyle: Theme.text.h4
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.colors.borderWithOpacity(0.5)
    }
}
