import QtQuick
import Palvenor

// An order of the order history: plan and status chip, the order number,
// period and amount, the order time, and for a pending order (status
// exactly 0) "Cancel Order" and "Pay Now".
PalvenorCard {
    id: card

    property orderItem item
    signal cancelTapped()
    signal payTapped()

    readonly property orderHistoryCardView view: PurchaseScreens.orderCard(item, L10n.language)
    // For tests and the end-to-end run.
    readonly property string tradeNo: item.tradeNo

    padding: 20
    height: cardColumn.implicitHeight + 2 * padding

    Column {
        id: cardColumn
        width: parent.width
        spacing: 10

        Item {
            width: parent.width
            height: Math.max(planName.implicitHeight, chip.height)
            StyledText {
                id: planName
                objectName: "orderPlanName"
                anchors.left: parent.left
                anchors.right: chip.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: card.view.planName
                textFormat: Text.PlainText
                textStyle: Theme.text.bodyMedium
                font.weight: Font.Bold
                elide: Text.ElideRight
            }
            Box {
                id: chip
                objectName: "orderStatusChip"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: chipText.implicitWidth + 16
                height: chipText.implicitHeight + 8
                radius: 8
                color: Theme.withAlpha(card.view.chipColor, 0.15)
                StyledText {
                    id: chipText
                    objectName: "orderStatusText"
                    anchors.centerIn: parent
                    text: card.view.chipText
                    textFormat: Text.PlainText
                    textStyle: Theme.text.caption
                    color: card.view.chipColor
                }
            }
        }

        StyledText {
            objectName: "orderNumber"
            width: parent.width
            elide: Text.ElideMiddle
            text: L10n.t("ordersOrderNo") + ": " + card.view.number
            textFormat: Text.PlainText
            textStyle: Theme.text.caption
        }

        Item {
            width: parent.width
            height: amount.implicitHeight
            Row {
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: Icons.calendarToday
                    size: 16
                    color: Theme.colors.textSecondary
                }
                StyledText {
                    objectName: "orderPeriod"
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.view.period
                    textFormat: Text.PlainText
                    textStyle: Theme.text.body
                    color: Theme.colors.textSecondary
                }
            }
            StyledText {
                id: amount
                objectName: "orderAmount"
                anchors.right: parent.right
                text: card.view.amount
                textFormat: Text.PlainText
                textStyle: Theme.text.h3
                color: Theme.brand.primary
                font.weight: Font.Bold
            }
        }

        StyledText {
            objectName: "orderTime"
            text: L10n.t("ordersOrderTime") + ": " + card.view.time
            textFormat: Text.PlainText
            textStyle: Theme.text.caption
        }

        Row {
            objectName: "orderActions"
            visible: card.view.actions
            width: parent.width
            spacing: 12
            topPadding: 4
            SubscriptionButton {
                objectName: "orderCancel"
                width: (parent.width - 12) / 2
                label: L10n.t("ordersCancelOrder")
                tone: Theme.brand.error
                outlined: true
                onClicked: card.cancelTapped()
            }
            SubscriptionButton {
                objectName: "orderPay"
                width: (parent.width - 12) / 2
                label: L10n.t("ordersPayNow")
                onClicked: card.payTapped()
            }
        }
    }
}
