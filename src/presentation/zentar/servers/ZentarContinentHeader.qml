import QtQuick
import Palvenor

// A continent's header: its globe, its name in capitals, the number of its
// nodes and a chevron that turns up while the continent is open. The whole
// row takes taps.
Item {
    id: header
    property string title
    property string icon
    property int count: 0
    property bool expanded: false
    signal tapped()

    implicitHeight: 44

    Row {
        anchors.left: parent.left
        anchors.leftMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        StyledText {
            anchors.verticalCenter: parent.verticalCenter
            text: header.icon
            textFormat: Text.PlainText
            textStyle: ZentarKit.servers.continentIcon
        }
        StyledText {
            objectName: "continentName"
            anchors.verticalCenter: parent.verticalCenter
            text: header.title.toUpperCase()
            textFormat: Text.PlainText
            textStyle: ZentarKit.servers.continentName
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: badge.implicitWidth + 12
            height: badge.implicitHeight + 4
            radius: 4
            color: Theme.brand.primaryWithOpacity(0.1)
            StyledText {
                id: badge
                objectName: "continentCount"
                anchors.centerIn: parent
                text: header.count
                textFormat: Text.PlainText
                textStyle: ZentarKit.servers.continentBadge
            }
        }
    }
    Icon {
        objectName: "continentChevron"
        anchors.right: parent.right
        anchors.rightMargin: 32
        anchors.verticalCenter: parent.verticalCenter
        name: Icons.expandMore
        size: 20
        color: Theme.brand.primaryWithOpacity(0.7)
        rotation: header.expanded ? 180 : 0
        Behavior on rotation { NumberAnimation { duration: 200 } }
    }
    MouseArea {
        objectName: "continentArea"
        anchors.fill: parent
        onClicked: header.tapped()
    }
}
