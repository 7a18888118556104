import QtQuick
import Palvenor

// The payment-method sheet for a new order: the plan and cycle it was opened
// for, and the methods. A tap on a method creates the order and checks it
// out in one step; the sheet closes on the checkout reply and hands the
// payment page to the browser (only an http or https link with a host; any
// other link says the payment failed).
BottomSheet {
    id: sheet
    objectName: "paymentSheet"

    property OrderBloc orderHolder: null
    property LinkOpener linkOpener: LinkOpener
    property bool pageActive: true
    property planItem plan
    property int cycle: SubscriptionBloc.Monthly
    // Set by a tap on a method, cleared by an error.
    property bool busyFlag: false

    readonly property int kind: orderHolder ? orderHolder.kind : OrderBloc.Initial
    readonly property bool busy: busyFlag || kind === OrderBloc.Loading || kind === OrderBloc.Creating

    function openFor(item: planItem, forCycle: int) {
        plan = item
        cycle = forCycle
        busyFlag = false
        open()
    }

    function pay(method: paymentMethodItem) {
        if (busy || !orderHolder)
            return
        busyFlag = true
        const request = SubscriptionPageRules.createAndCheckout(plan, cycle, method)
        if (!request.valid) {
            // A plan or method without an id cannot be ordered.
            busyFlag = false
            return
        }
        orderHolder.createAndCheckout(request.planId, request.period, request.methodId)
    }

    height: Math.min(sheetColumn.implicitHeight, (parent ? parent.height : 0) * 0.7)

    Connections {
        target: sheet.orderHolder
        enabled: sheet.visible && sheet.pageActive
        function onStateChanged() {
            const holder = sheet.orderHolder
            if (holder.kind === OrderBloc.Error) {
                sheet.busyFlag = false
                Snacks.showError(L10n.error(holder.message))
            } else if (holder.kind === OrderBloc.CheckoutReady) {
                sheet.close()
                const link = SubscriptionPageRules.paymentLink(holder.checkoutData)
                if (link !== "")
                    sheet.linkOpener.open(link)
                else if (SubscriptionPageRules.refusesPaymentLink(holder.checkoutData))
                    Snacks.showError(L10n.t("subscriptionPaymentFailed"))
            }
        }
    }

    Column {
        id: sheetColumn
        x: 20
        width: sheet.width - 40
        spacing: 16
        bottomPadding: 24

        SubscriptionSheetHeader {
            width: parent.width
        }

        Box {
            objectName: "paymentSheetSummary"
            width: parent.width
            height: summaryRow.implicitHeight + 28
            radius: 16
            color: Theme.brand.primaryWithOpacity(0.1)
            Item {
                id: summaryRow
                x: 14
                y: 14
                width: parent.width - 28
                implicitHeight: Math.max(summaryNames.implicitHeight, summaryPrice.implicitHeight)
                Column {
                    id: summaryNames
                    anchors.left: parent.left
                    anchors.right: summaryPrice.left
                    anchors.rightMargin: 12
                    StyledText {
                        objectName: "paymentSheetPlan"
                        width: parent.width
                        text: sheet.plan.name
                        textFormat: Text.PlainText
                        textStyle: Theme.text.bodyMedium
                        font.weight: Font.DemiBold
                        elide: Text.ElideRight
                    }
                    StyledText {
                        objectName: "paymentSheetCycle"
                        text: L10n.t(SubscriptionPageRules.cycleNameKey(sheet.cycle))
                        textFormat: Text.PlainText
                        textStyle: Theme.text.caption
                    }
                }
                StyledText {
                    id: summaryPrice
                    objectName: "paymentSheetPrice"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: SubscriptionPageRules.sheetPrice(sheet.plan, sheet.cycle)
                    textFormat: Text.PlainText
                    textStyle: Theme.text.h4
                    color: Theme.brand.primary
                }
            }
        }

        SubscriptionMethodSheetBody {
            width: parent.width
            orderHolder: sheet.orderHolder
            busy: sheet.busy
            onRetry: if (sheet.orderHolder) sheet.orderHolder.requestPaymentMethods("")
            onMethodTapped: method => sheet.pay(method)
        }
    }
}
