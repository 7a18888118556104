import QtQuick
import Palvenor

// Delegates here read the enclosing item by its id. Qt 6.4's qmllint cannot
// check that (it needs `pragma ComponentBehavior: Bound`, from Qt 6.5), so
// its unqualified-access check is off in this file.
// qmllint disable unqualified

// The tab shell's bottom bar: four items, the one at currentIndex marked.
// A tap reports the item's index through tapped(); the shell decides what it
// does.
Rectangle {
    id: bar
    objectName: "bottomNav"

    property int currentIndex: 0
    property real bottomInset: 0
    signal tapped(int index)

    readonly property var items: [
        { icon: Icons.bolt, key: "bottomNavHome" },
        { icon: Icons.publicGlobe, key: "bottomNavNodes" },
        { icon: Icons.cardMembership, key: "bottomNavSubscribe" },
        { icon: Icons.settings, key: "bottomNavSettings" }
    ]

    width: parent ? parent.width : implicitWidth
    implicitWidth: 360
    implicitHeight: itemsRow.implicitHeight + 16 + bottomInset
    color: Theme.og.bgDark

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 1
        color: Theme.og.borderWithOpacity(0.3)
    }

    Row {
        id: itemsRow
        // Equal cells, each item centred in its own: spaced evenly around.
        x: 16
        y: 8
        width: bar.width - 32

        Repeater {
            model: bar.items
            Item {
                id: navItem
                required property var modelData
                required property int index
                readonly property bool selected: index === bar.currentIndex
                readonly property color tint: selected ? Theme.brand.primary : Theme.og.textMuted
                objectName: "bottomNavItem" + index
                width: itemsRow.width / bar.items.length
                implicitHeight: column.implicitHeight + 16

                Column {
                    id: column
                    anchors.centerIn: parent
                    spacing: 4
                    Icon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: navItem.modelData.icon
                        size: 24
                        color: navItem.tint
                    }
                    StyledText {
                        objectName: "bottomNavLabel" + navItem.index
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: L10n.t(navItem.modelData.key)
                        textFormat: Text.PlainText
                        textStyle: Theme.ogText.caption
                        color: navItem.tint
                        font.weight: navItem.selected ? Font.DemiBold : Font.Normal
                    }
                }

                MouseArea {
                    objectName: "bottomNavArea" + navItem.index
                    anchors.fill: parent
                    onClicked: bar.tapped(navItem.index)
                }
            }
        }
    }
}
