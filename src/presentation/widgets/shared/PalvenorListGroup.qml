import QtQuick
import Palvenor

// Rows stacked in one bordered, rounded box. The group marks its first shown
// row isFirst and its last shown row isLast, and no other (GroupRowMarker).
Item {
    id: group

    default property alias rows: rowColumn.data
    readonly property real cornerRadius: 14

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

    Box {
        objectName: "groupBorder"
        anchors.fill: parent
        radius: group.cornerRadius
        borderColor: Theme.colors.borderWithOpacity(0.58)
        borderWidth: 1
    }
}
