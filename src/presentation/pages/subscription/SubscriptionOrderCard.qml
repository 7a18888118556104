import QtQuick
import Palvenor

// An order of the orders tab: plan name and status chip, date and amount,
// and for a pending order (status exactly 0) "Cancel Order" and "Pay Now".
PalvenorCard {
    id: card

    property orderItem item
    signal cancelTapped()
    signal payTapped()

    // For tests and the end-to-end run.
    readonly property string tradeNo: item.tradeNo
    readonly property statusChipView chip: SubscriptionPageRules.statusChip(item)
    readonly property bool actions: SubscriptionPageRules.showsActions(item)

    padding: 20
    height: cardColumn.implicitHeight + 2 * padding

    Column {
        id: cardColumn
        width: parent.width
        spacing: 12

        Item {
            width: parent.width
            height: Math.max(planName.implicitHeight, chipBox.height)
            StyledText {
                id: planName
                objectName: "orderPlanName"
                anchors.left: parent.left
                anchors.right: chipBox.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: card.item.planName !== "" ? card.item.planName : L10n.t("subscriptionUnknownPlan")
                textFormat: Text.PlainText
                textStyle: Theme.text.bodyMedium
                font.weight: Font.DemiBold
                elide: Text.ElideRight
            }
            Box {
                id: chipBox
                objectName: "orderStatusChip"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: chipText.implicitWidth + 16
                height: chipText.implicitHeight + 8
                radius: 8
                color: Theme.withAlpha(card.chip.color, 0.1)
                StyledText {
                    id: chipText
                    objectName: "orderStatusText"
                    anchors.centerIn: parent
                    text: L10n.t(card.chip.textKey)
                    textFormat: Text.PlainText
                    textStyle: Theme.text.caption
                    color: card.chip.color
                }
            }
        }

        Item {
            width: parent.width
            height: amount.implicitHeight
            StyledText {
                objectName: "orderDate"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: SubscriptionPageRules.orderDate(card.item)
                textFormat: Text.PlainText
                textStyle: Theme.text.caption
            }
            StyledText {
                id: amount
                objectName: "orderAmount"
                anchors.right: parent.right
                text: SubscriptionPageRules.orderAmount(card.item)
                textFormat: Text.PlainText
                textStyle: Theme.text.h4
                color: Theme.brand.primary
            }
        }

        Row {
            objectName: "orderActions"
            visible: card.actions
            width: parent.width
            spacing: 12
            SubscriptionButton {
                objectName: "orderCancel"
                width: (parent.width - 12) / 2
                label: L10n.t("subscriptionCancelOrder")
                tone: Theme.brand.error
                outlined: true
                onClicked: card.cancelTapped()
            }
            SubscriptionButton {
                objectName: "orderPay"
                width: (parent.width - 12) / 2
                label: L10n.t("subscriptionPayNow")
                onClicked: card.payTapped()
            }
        }
    }
}
