import QtQuick
import Palvenor

// Rows in a column, in order. Every shown row but the last has its divider;
// the last has none, whatever its own flag (GroupRowMarker marks them).
Item {
    id: group
    objectName: "zentarListGroup"

    default property alias rows: rowColumn.data

    width: parent ? parent.width : implicitWidth
    implicitWidth: rowColumn.implicitWidth
    implicitHeight: rowColumn.implicitHeight

    Column {
        id: rowColumn
        width: parent.width
    }
    GroupRowMarker {
        column: rowColumn
    }
}
