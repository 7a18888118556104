import QtQuick
import Palvenor

// A plain top bar: a back arrow that pops the current page (or does what
// `onBack` says instead) and the title beside it, on a flat background.
Rectangle {
    id: bar
    objectName: "standardAppBar"

    property string title
    property color foregroundColor: Theme.colors.textPrimary
    // Set to handle the back arrow here; unset, it pops the page.
    property bool handlesBack: false
    signal backRequested()

    width: parent ? parent.width : implicitWidth
    implicitWidth: 360
    implicitHeight: 56
    color: Theme.colors.bgPrimary

    Item {
        id: back
        objectName: "standardAppBarBack"
        x: 4
        width: 48
        height: 48
        anchors.verticalCenter: parent.verticalCenter

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: bar.foregroundColor
            opacity: backArea.pressed ? 0.12 : 0
        }
        Icon {
            anchors.centerIn: parent
            name: Icons.arrowBack
            size: 24
            color: bar.foregroundColor
        }
        MouseArea {
            id: backArea
            objectName: "standardAppBarBackArea"
            anchors.fill: parent
            onClicked: {
                if (bar.handlesBack)
                    bar.backRequested()
                else
                    AppRouter.pop()
            }
        }
    }

    StyledText {
        objectName: "standardAppBarTitle"
        anchors.left: back.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        text: bar.title
        textStyle: Theme.text.h4
        color: bar.foregroundColor
    }
}
