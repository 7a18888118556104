import QtQuick
import Palvenor

// Repeater delegates here read the enclosing item by its id. The qmllint
// of Qt 6.4 cannot check that (it needs `pragma ComponentBehavior: Bound`,
// from Qt 6.5), so its unqualified-access check is off in this file.
// qmllint disable unqualified

// The three filter chips: all, favourites, below 100 ms. A tap on another
// chip reports its index; the owner decides the selection.
Row {
    id: chips
    property int selectedIndex: 0
    property list<string> labels
    readonly property list<string> icons: [Icons.gridView, Icons.star, Icons.bolt]
    signal chipTapped(int index)

    spacing: 8

    Repeater {
        model: chips.labels.length
        Rectangle {
            id: chip
            required property int index
            readonly property bool selected: index === chips.selectedIndex
            objectName: chips.objectName + index
            height: 32
            width: chipContent.implicitWidth + 24
            radius: 6
            color: selected ? Theme.brand.primaryWithOpacity(0.12) : Theme.colors.bgCardWithOpacity(0.5)
            border.width: 0.5
            border.color: selected ? Theme.brand.primaryWithOpacity(0.4) : Theme.colors.borderWithOpacity(0.3)
            Behavior on color { ColorAnimation { duration: ZentarKit.transition } }

            Row {
                id: chipContent
                anchors.centerIn: parent
                spacing: 6
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: chips.icons[chip.index]
                    size: 14
                    color: chip.selected ? Theme.brand.primary : Theme.colors.textTertiary
                }
                StyledText {
                    objectName: chip.objectName + "Label"
                    anchors.verticalCenter: parent.verticalCenter
                    text: chips.labels[chip.index]
                    textFormat: Text.PlainText
                    textStyle: ZentarKit.servers.chip
                    color: chip.selected ? Theme.brand.primary : Theme.colors.textTertiary
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: if (!chip.selected) chips.chipTapped(chip.index)
            }
        }
    }
}
