import QtQuick
import Palvenor

// One row of the server list: icon, name, type and rate badge, latency chip
// and favourite star. The selected row is tinted and framed in the brand
// colour. Taps on the row and on the star are reported.
Item {
    id: row

    property var server: ({})
    property bool selected: false
    signal tapped()
    signal starTapped()

    readonly property var latency: server ? server.latency : undefined
    readonly property bool favorite: PalvenorNodesLogic.isFavorite(server)

    width: parent ? parent.width : 360
    height: 72

    Box {
        objectName: "nodeRowFace"
        anchors.fill: parent
        radius: 14
        color: row.selected ? Theme.brand.primaryWithOpacity(0.1) : Theme.og.bgCardWithOpacity(0.6)
        borderColor: row.selected ? Theme.brand.primary : Theme.og.borderWithOpacity(0.3)
        borderWidth: row.selected ? 2 : 1
    }

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: Theme.brand.onPrimary
        opacity: rowArea.pressed ? 0.06 : 0
    }

    MouseArea {
        id: rowArea
        objectName: "nodeRowArea"
        anchors.fill: parent
        onClicked: row.tapped()
    }

    Box {
        id: leading
        anchors.left: parent.left
        anchors.leftMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 40
        height: 40
        radius: 10
        color: Theme.brand.primaryWithOpacity(0.15)
        Icon {
            anchors.centerIn: parent
            name: Icons.dns
            size: 22
            color: Theme.brand.primary
        }
    }

    Column {
        anchors.left: leading.right
        anchors.leftMargin: 12
        anchors.right: trailing.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        StyledText {
            objectName: "nodeTitle"
            width: parent.width
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: PalvenorNodesLogic.title(row.server)
            textStyle: Theme.ogText.rowTitle
        }
        Row {
            spacing: 6
            StyledText {
                objectName: "nodeSubtitle"
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: PalvenorNodesLogic.subtitle(row.server)
                textStyle: Theme.ogText.caption
            }
            Rectangle {
                objectName: "nodeRateBadge"
                anchors.verticalCenter: parent.verticalCenter
                visible: PalvenorNodesLogic.rateBadgeShown(row.server)
                width: rateText.implicitWidth + 8
                height: rateText.implicitHeight + 2
                radius: 4
                color: Theme.withAlpha(Theme.brand.warning, 0.2)
                StyledText {
                    id: rateText
                    objectName: "nodeRateText"
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: PalvenorNodesLogic.rateBadge(row.server)
                    textStyle: Theme.ogText.badge
                }
            }
        }
    }

    Row {
        id: trailing
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        Rectangle {
            id: chip
            objectName: "nodeLatencyChip"
            anchors.verticalCenter: parent.verticalCenter
            visible: PalvenorNodesLogic.latencyShown(row.latency)
            readonly property color tint: PalvenorNodesLogic.latencyColor(row.latency)
            width: chipText.implicitWidth + 16
            height: chipText.implicitHeight + 8
            radius: 8
            color: Theme.withAlpha(tint, 0.15)
            StyledText {
                id: chipText
                objectName: "nodeLatencyText"
                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: PalvenorNodesLogic.latencyText(row.latency)
                textStyle: Theme.ogText.chip
                color: chip.tint
            }
        }

        Item {
            width: 40
            height: 40
            anchors.verticalCenter: parent.verticalCenter
            Icon {
                objectName: "nodeStar"
                anchors.centerIn: parent
                name: row.favorite ? Icons.star : Icons.starBorder
                size: 22
                color: row.favorite ? Theme.og.favorite : Theme.og.textMuted
            }
            MouseArea {
                objectName: "nodeStarArea"
                anchors.fill: parent
                onClicked: row.starTapped()
            }
        }
    }
}
