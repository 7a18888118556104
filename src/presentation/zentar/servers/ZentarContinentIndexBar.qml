import QtQuick
import Palvenor

// Repeater delegates here read the enclosing item by its id. The qmllint
// of Qt 6.4 cannot check that (it needs `pragma ComponentBehavior: Bound`,
// from Qt 6.5), so its unqualified-access check is off in this file.
// qmllint disable unqualified

// The side index: one label per shown continent, top to bottom. A tap
// anywhere on a label's area reports its index.
Rectangle {
    id: bar
    // The abbreviations, top to bottom (a list of strings).
    property var labels: []
    signal labelTapped(int index)

    implicitWidth: 26
    implicitHeight: column.implicitHeight + 8
    radius: 12
    color: Theme.colors.bgCardWithOpacity(0.6)
    border.width: 0.5
    border.color: Theme.colors.borderWithOpacity(0.15)

    Column {
        id: column
        anchors.centerIn: parent
        Repeater {
            model: bar.labels.length
            Item {
                id: label
                required property int index
                objectName: bar.objectName + "Label" + index
                width: bar.width
                height: 24
                StyledText {
                    anchors.centerIn: parent
                    text: bar.labels[label.index]
                    textFormat: Text.PlainText
                    textStyle: ZentarKit.servers.indexLabel
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: bar.labelTapped(label.index)
                }
            }
        }
    }
}
