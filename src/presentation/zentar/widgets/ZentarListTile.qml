import QtQuick
import Palvenor

// One row: icon, title taking the free width, then the trailing view or,
// with a tap handler (`tappable`) and no trailing view, a chevron. The row
// reacts to presses and emits tapped() when tappable; a trailing view that
// takes taps itself (a switch) keeps them. Below the row, when the divider
// shows, a thin line indented 30 units.
//
// In a ZentarListGroup the group decides the divider by position; alone, the
// row's own `divider` flag does.
Item {
    id: tile
    objectName: "zentarListTile"

    property string icon
    property string title
    property Item trailing: null
    property bool tappable: false
    signal tapped()
    property bool divider: true

    // Set by the group.
    property bool grouped: false
    property bool isFirst: false
    property bool isLast: false
    readonly property bool showsDivider: grouped ? !isLast : divider
    readonly property bool showsChevron: trailing === null && tappable

    width: parent ? parent.width : implicitWidth
    implicitWidth: 320
    implicitHeight: Math.max(titleText.implicitHeight, iconGlyph.height, trailingSlot.height) + 32
                    + (showsDivider ? 0.5 : 0)

    function placeTrailing() {
        if (!trailing)
            return
        trailing.parent = trailingSlot
        trailing.anchors.verticalCenter = trailingSlot.verticalCenter
        trailing.anchors.right = trailingSlot.right
    }
    onTrailingChanged: placeTrailing()
    Component.onCompleted: placeTrailing()

    Rectangle {
        objectName: "zentarListTileInk"
        width: parent.width
        height: row.height
        color: Theme.colors.textPrimary
        opacity: area.pressed ? 0.06 : 0
    }

    MouseArea {
        id: area
        objectName: "zentarListTileArea"
        anchors.fill: row
        enabled: tile.tappable
        onClicked: tile.tapped()
    }

    Item {
        id: row
        width: parent.width
        height: tile.implicitHeight - (tile.showsDivider ? 0.5 : 0)

        Icon {
            id: iconGlyph
            objectName: "zentarListTileIcon"
            x: 4
            anchors.verticalCenter: parent.verticalCenter
            name: tile.icon
            size: 18
            color: Theme.brand.primaryWithOpacity(0.7)
        }
        StyledText {
            id: titleText
            objectName: "zentarListTileTitle"
            anchors.left: iconGlyph.right
            anchors.leftMargin: 12
            anchors.right: trailingSlot.left
            anchors.rightMargin: trailingSlot.width > 0 ? 8 : 0
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            text: tile.title
            textFormat: Text.PlainText
            textStyle: ZentarKit.text.tileTitle
        }
        Item {
            id: trailingSlot
            objectName: "zentarListTileTrailing"
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            width: tile.trailing ? tile.trailing.width : chevron.visible ? chevron.width : 0
            height: tile.trailing ? tile.trailing.height : chevron.visible ? chevron.height : 0

            Icon {
                id: chevron
                objectName: "zentarListTileChevron"
                anchors.centerIn: parent
                visible: tile.showsChevron
                name: ZentarIcons.chevronRight
                size: 16
                color: Theme.withAlpha(Theme.colors.textTertiary, 0.5)
            }
        }
    }

    Rectangle {
        objectName: "zentarListTileDivider"
        visible: tile.showsDivider
        x: 30
        anchors.bottom: parent.bottom
        width: parent.width - 30
        height: 0.5
        color: Theme.colors.borderWithOpacity(0.2)
    }
}
