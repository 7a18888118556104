import QtQuick
import QtQuick.Layouts
import Palvenor

// One row of a list group: leading icon, title taking the free width,
// trailing view. The group sets isFirst and isLast, which round the top or
// bottom corners; every row but the last has a bottom line.
Item {
    id: tile

    property Item leading: null
    property Item title: null
    property Item trailing: null
    property bool tappable: false
    signal tapped()
    property bool isFirst: false
    property bool isLast: false

    readonly property real cornerRadius: 14

    width: parent ? parent.width : implicitWidth
    implicitWidth: row.implicitWidth + 36
    implicitHeight: row.implicitHeight + 36

    function place(item: Item, slot: Item) {
        if (!item)
            return
        item.parent = slot
        item.anchors.verticalCenter = slot.verticalCenter
    }
    onLeadingChanged: place(leading, leadingSlot)
    onTrailingChanged: place(trailing, trailingSlot)
    function placeTitle() {
        place(title, titleSlot)
        if (title)
            title.width = Qt.binding(() => titleSlot.width)
    }
    onTitleChanged: placeTitle()
    Component.onCompleted: {
        place(leading, leadingSlot)
        place(trailing, trailingSlot)
        placeTitle()
    }

    Box {
        objectName: "tileFace"
        anchors.fill: parent
        color: Theme.colors.bgCardWithOpacity(0.84)
        topLeftRadius: tile.isFirst ? tile.cornerRadius : 0
        topRightRadius: tile.isFirst ? tile.cornerRadius : 0
        bottomLeftRadius: tile.isLast ? tile.cornerRadius : 0
        bottomRightRadius: tile.isLast ? tile.cornerRadius : 0
    }

    Box {
        anchors.fill: parent
        color: Theme.colors.textPrimary
        opacity: area.pressed ? 0.08 : 0
        topLeftRadius: tile.isFirst ? tile.cornerRadius : 0
        topRightRadius: tile.isFirst ? tile.cornerRadius : 0
        bottomLeftRadius: tile.isLast ? tile.cornerRadius : 0
        bottomRightRadius: tile.isLast ? tile.cornerRadius : 0
    }

    Rectangle {
        objectName: "tileDivider"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        visible: !tile.isLast
        color: Theme.colors.borderWithOpacity(0.45)
    }

    MouseArea {
        id: area
        objectName: "tileArea"
        anchors.fill: parent
        enabled: tile.tappable
        onClicked: tile.tapped()
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 18
        spacing: 14

        Item {
            id: leadingSlot
            visible: tile.leading !== null
            implicitWidth: tile.leading ? tile.leading.implicitWidth || tile.leading.width : 0
            implicitHeight: tile.leading ? tile.leading.implicitHeight || tile.leading.height : 0
        }
        Item {
            id: titleSlot
            Layout.fillWidth: true
            implicitHeight: tile.title ? tile.title.implicitHeight || tile.title.height : 0
        }
        Item {
            id: trailingSlot
            visible: tile.trailing !== null
            implicitWidth: tile.trailing ? tile.trailing.implicitWidth || tile.trailing.width : 0
            implicitHeight: tile.trailing ? tile.trailing.implicitHeight || tile.trailing.height : 0
        }
    }
}
