import QtQuick
import Palvenor

// The skin's translucent card. It takes no taps itself; wrap it for that.
Item {
    id: card

    default property alias content: holder.data
    property real padding: 16
    property real leftPadding: padding
    property real rightPadding: padding
    property real topPadding: padding
    property real bottomPadding: padding

    implicitWidth: holder.childrenRect.width + leftPadding + rightPadding
    implicitHeight: holder.childrenRect.height + topPadding + bottomPadding

    Box {
        objectName: "ogCardFace"
        anchors.fill: parent
        radius: 16
        color: Theme.og.bgCardWithOpacity(0.6)
        borderColor: Theme.og.borderWithOpacity(0.3)
        borderWidth: 1
    }

    Item {
        id: holder
        anchors.fill: parent
        anchors.leftMargin: card.leftPadding
        anchors.rightMargin: card.rightPadding
        anchors.topMargin: card.topPadding
        anchors.bottomMargin: card.bottomPadding
    }
}
