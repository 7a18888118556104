import QtQuick
import Palvenor

// A flat bar, 56 high: a back arrow that closes the current page, then the
// title (not centred). No background, no actions.
Item {
    id: bar
    objectName: "zentarAppBar"

    property string title
    // What the back arrow closes; a test gives a recording router.
    property AppRouter router: AppRouter

    width: parent ? parent.width : implicitWidth
    implicitWidth: 360
    implicitHeight: 56
    height: implicitHeight

    Item {
        id: leading
        objectName: "zentarAppBarBack"
        width: 56
        height: parent.height

        Rectangle {
            anchors.centerIn: parent
            width: 40
            height: 40
            radius: 20
            color: Theme.colors.textPrimary
            opacity: backArea.pressed ? 0.1 : 0
        }
        Icon {
            anchors.centerIn: parent
            name: ZentarIcons.back
            size: 20
            color: Theme.colors.textSecondary
        }
        MouseArea {
            id: backArea
            objectName: "zentarAppBarBackArea"
            anchors.fill: parent
            onClicked: bar.router.pop()
        }
    }

    StyledText {
        objectName: "zentarAppBarTitle"
        anchors.left: leading.right
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        text: bar.title
        textFormat: Text.PlainText
        textStyle: ZentarKit.text.appBarTitle
    }
}
