import QtQuick

// Rows in a column, in order. Every visible row but the last has its
// divider; the last has none, whatever its own flag.
Item {
    id: group
    objectName: "zentarListGroup"

    default property alias rows: column.data

    width: parent ? parent.width : implicitWidth
    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    function markRows() {
        const tiles = []
        for (let i = 0; i < column.children.length; i++) {
            const child = column.children[i]
            if (child.grouped !== undefined && child.dividerByPosition !== undefined && child.visible)
                tiles.push(child)
        }
        for (let j = 0; j < tiles.length; j++) {
            tiles[j].grouped = true
            tiles[j].dividerByPosition = j < tiles.length - 1
        }
    }

    Column {
        id: column
        width: parent.width
        onChildrenChanged: group.markRows()
    }

    Component.onCompleted: markRows()
}
