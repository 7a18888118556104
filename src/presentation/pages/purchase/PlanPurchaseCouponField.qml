import QtQuick
import Palvenor

// The coupon field: one line with the hint "Coupon Code" and "Apply" at its
// right. "Apply" checks nothing; the text goes with the order as typed.
Box {
    id: field

    property alias text: input.text

    // The theme's input field: its fill and the border of the field's state.
    readonly property borderStyle border: Theme.data.inputField.borderFor(input.activeFocus, false)
    implicitHeight: 52
    radius: border.radius
    color: Theme.data.inputField.fillColor
    borderColor: border.color
    borderWidth: border.width

    Icon {
        id: tag
        anchors.left: parent.left
        anchors.leftMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        name: Icons.localOffer
        size: 18
        color: Theme.colors.textTertiary
    }

    TextInput {
        id: input
        objectName: "plansCouponInput"
        anchors.left: tag.right
        anchors.leftMargin: 10
        anchors.right: apply.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        clip: true
        color: Theme.colors.textPrimary
        selectionColor: Theme.brand.primaryWithOpacity(0.4)
        selectedTextColor: Theme.colors.textPrimary
        font.pixelSize: Theme.text.body.size
        selectByMouse: true

        StyledText {
            anchors.verticalCenter: parent.verticalCenter
            visible: input.text === "" && !input.activeFocus
            text: L10n.t("plansCoupon")
            textFormat: Text.PlainText
            textStyle: Theme.text.body
            color: Theme.colors.textTertiary
        }
    }

    Item {
        id: apply
        objectName: "plansCouponApply"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: applyText.implicitWidth + 28
        StyledText {
            id: applyText
            anchors.centerIn: parent
            text: L10n.t("plansApply")
            textFormat: Text.PlainText
            textStyle: Theme.data.textButton.textStyle
        }
        MouseArea {
            anchors.fill: parent
        }
    }
}
