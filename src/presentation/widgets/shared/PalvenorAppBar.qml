import QtQuick
import Palvenor

// The brand-neutral screens' top bar: transparent, the title centred, a round
// back button at the left that pops the current page, actions at the right.
Item {
    id: bar
    objectName: "appBar"

    property string title
    // Views shown at the right, in order.
    property alias actions: actionsRow.data

    width: parent ? parent.width : implicitWidth
    implicitWidth: 360
    implicitHeight: 56

    // What the back button does.
    function back() {
        AppRouter.pop()
    }

    Item {
        id: leading
        width: 50
        height: parent.height

        Box {
            id: backButton
            objectName: "appBarBack"
            x: 10
            anchors.verticalCenter: parent.verticalCenter
            width: 18 + 2 * 6 + 2
            height: width
            radius: width / 2
            color: Theme.colors.bgCardWithOpacity(0.82)
            borderColor: Theme.colors.borderWithOpacity(0.8)
            borderWidth: 1

            Icon {
                anchors.centerIn: parent
                name: Icons.arrowBackIosNew
                size: 18
                color: Theme.colors.textSecondary
            }
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: Theme.colors.textPrimary
                opacity: backArea.pressed ? 0.12 : 0
            }
            MouseArea {
                id: backArea
                objectName: "appBarBackArea"
                anchors.fill: parent
                onClicked: bar.back()
            }
        }
    }

    StyledText {
        objectName: "appBarTitle"
        anchors.centerIn: parent
        width: Math.max(0, parent.width - 2 * Math.max(leading.width, actionsRow.width) - 16)
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: bar.title
        textStyle: Theme.text.h4
        font.letterSpacing: -0.1
    }

    Row {
        id: actionsRow
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
    }
}
