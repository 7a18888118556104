import QtQuick
import Palvenor

// The payment-method sheet for an existing order. A tap on a method checks
// the order out; the orders tab beneath closes the sheet on the reply and
// opens the payment page.
BottomSheet {
    id: sheet
    objectName: "orderPaymentSheet"

    property OrderBloc orderHolder: null
    property orderItem order

    readonly property int kind: orderHolder ? orderHolder.kind : OrderBloc.Initial

    function openFor(item: orderItem) {
        order = item
        open()
    }

    function pay(method: paymentMethodItem) {
        const request = SubscriptionPageRules.orderCheckout(order, method)
        if (orderHolder && request.valid)
            orderHolder.checkout(request.tradeNo, request.method)
    }

    height: Math.min(sheetColumn.implicitHeight, (parent ? parent.height : 0) * 0.7)

    Column {
        id: sheetColumn
        x: 20
        width: sheet.width - 40
        spacing: 16
        bottomPadding: 24

        SubscriptionSheetHeader {
            width: parent.width
        }
        SubscriptionMethodSheetBody {
            width: parent.width
            orderHolder: sheet.orderHolder
            busy: sheet.kind === OrderBloc.Loading || sheet.kind === OrderBloc.CheckingOut
            onRetry: if (sheet.orderHolder) sheet.orderHolder.requestPaymentMethods(sheet.order.tradeNo)
            onMethodTapped: method => sheet.pay(method)
        }
    }
}
