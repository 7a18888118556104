import QtQuick
import Palvenor

// Rows stacked in one bordered, rounded box. The group marks its first row
// isFirst and its last row isLast, and no other.
Item {
    id: group

    default property alias rows: column.data
    readonly property real cornerRadius: 14

    width: parent ? parent.width : implicitWidth
    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    function markRows() {
        const tiles = []
        for (let i = 0; i < column.children.length; i++) {
            const child = column.children[i]
            if (child.isFirst !== undefined && child.isLast !== undefined)
                tiles.push(child)
        }
        for (let j = 0; j < tiles.length; j++) {
            tiles[j].isFirst = j === 0
            tiles[j].isLast = j === tiles.length - 1
        }
    }

    Column {
        id: column
        width: parent.width
        onChildrenChanged: group.markRows()
    }

    Box {
        objectName: "groupBorder"
        anchors.fill: parent
        radius: group.cornerRadius
        borderColor: Theme.colors.borderWithOpacity(0.58)
        borderWidth: 1
    }

    Component.onCompleted: markRows()
}
