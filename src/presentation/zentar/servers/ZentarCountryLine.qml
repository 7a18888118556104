import QtQuick
import Palvenor

// A country's line above its nodes: flag, name in capitals, node count.
Item {
    id: line
    property string title
    property string flag
    property int count: 0

    implicitHeight: 32

    Row {
        anchors.left: parent.left
        anchors.leftMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        StyledText {
            objectName: "countryFlag"
            anchors.verticalCenter: parent.verticalCenter
            text: line.flag
            textFormat: Text.PlainText
            textStyle: ZentarKit.servers.countryFlag
        }
        StyledText {
            anchors.verticalCenter: parent.verticalCenter
            text: line.title.toUpperCase()
            textFormat: Text.PlainText
            textStyle: ZentarKit.servers.countryName
        }
        StyledText {
            anchors.verticalCenter: parent.verticalCenter
            text: line.count
            textFormat: Text.PlainText
            textStyle: ZentarKit.servers.countryCount
        }
    }
}
