import QtQuick
import Palvenor

// Repeater delegates here read the enclosing item by its id. The qmllint
// of Qt 6.4 cannot check that (it needs `pragma ComponentBehavior: Bound`,
// from Qt 6.5), so its unqualified-access check is off in this file.
// qmllint disable unqualified

// Three bars, 6, 10 and 14 high, lit from the left by the row's latency.
Item {
    id: indicator
    // How many bars are lit and their colour.
    property int litBars: 0
    property color litColor: ZentarKit.successGreen

    implicitWidth: 16
    implicitHeight: 18

    Row {
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 1.5
        Repeater {
            model: 3
            Rectangle {
                required property int index
                objectName: "latencyBar" + index
                anchors.bottom: parent.bottom
                width: 3.5
                height: 6 + 4 * index
                radius: 1
                color: index < indicator.litBars ? indicator.litColor : ZentarKit.servers.unlitBar
            }
        }
    }
}
