import QtQuick
import Palvenor

// A payment method in a sheet: its icon in a tinted box, the title, an
// optional fee line, and an arrow (a spinner while `busy`, when taps are
// off). The tap area is named after the tile ("<objectName>Area").
Item {
    id: tile

    property paymentMethodItem item
    property string title
    property string fee
    property bool busy: false
    signal tapped()

    implicitHeight: 64

    Box {
        anchors.fill: parent
        radius: 16
        color: Theme.colors.bgCardWithOpacity(0.8)
        borderColor: Theme.colors.borderWithOpacity(0.6)
        borderWidth: 1
    }
    Box {
        id: iconBox
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 40
        height: 40
        radius: 12
        color: Theme.brand.primaryWithOpacity(0.12)
        Icon {
            objectName: "methodIcon"
            anchors.centerIn: parent
            name: Icons[SubscriptionPageRules.methodIcon(tile.item)]
            size: 22
            color: Theme.brand.primary
        }
    }
    Column {
        anchors.left: iconBox.right
        anchors.leftMargin: 12
        anchors.right: trailing.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        StyledText {
            objectName: "methodTitle"
            width: parent.width
            text: tile.title
            textFormat: Text.PlainText
            textStyle: Theme.text.bodyMedium
            elide: Text.ElideRight
        }
        StyledText {
            objectName: "methodFee"
            visible: tile.fee !== ""
            text: tile.fee
            textFormat: Text.PlainText
            textStyle: Theme.text.caption
        }
    }
    Item {
        id: trailing
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 22
        height: 22
        Icon {
            anchors.centerIn: parent
            visible: !tile.busy
            name: Icons.chevronRight
            size: 22
            color: Theme.colors.textTertiary
        }
        Spinner {
            objectName: "methodTileSpinner"
            anchors.fill: parent
            visible: tile.busy
            color: Theme.brand.primary
        }
    }
    MouseArea {
        objectName: tile.objectName + "Area"
        anchors.fill: parent
        enabled: !tile.busy
        onClicked: tile.tapped()
    }
}
