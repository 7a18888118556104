import QtQuick
import Palvenor

// Delegates here read the enclosing item by its id. Qt 6.4's qmllint cannot
// check that (it needs `pragma ComponentBehavior: Bound`, from Qt 6.5), so
// its unqualified-access check is off in this file.
// qmllint disable unqualified

// "/orders": the user's orders as the panel sends them (the first page),
// with pull to refresh, cancel and pay. Paying asks the holder for the
// payment methods, shows them in a sheet once they are there, and checks the
// order out with the chosen one: a balance payment is confirmed here, a
// payment page opens in the browser. The page owns its order holder (made
// with the page, which loads the first page at once); a test hands in a fake.
RoutedPage {
    id: page
    objectName: "orderHistoryPage"

    property OrderBloc orderHolder: null
    // Payment pages open through it; a test gives a double.
    property LinkOpener linkOpener: LinkOpener
    readonly property bool listening: routerPage === null || active
    // The order whose payment methods are under way; "" for none.
    property string payingTradeNo: ""

    readonly property int kind: orderHolder ? orderHolder.kind : OrderBloc.Initial
    readonly property int orderCount: orderHolder ? orderHolder.orders.count : 0

    Component.onCompleted: {
        if (orderHolder === null)
            orderHolder = HolderFactory.orderHolder(page, true)
    }

    function reload() {
        if (orderHolder)
            orderHolder.requestOrderList(OrderBloc.AllOrders, 1, false)
    }

    function pay(order: orderItem) {
        if (!orderHolder || !order.hasTradeNo)
            return
        payingTradeNo = order.tradeNo
        orderHolder.requestPaymentMethods(order.tradeNo)
    }

    function askToCancel(order: orderItem) {
        if (!order.hasTradeNo)
            return
        cancelDialog.tradeNo = order.tradeNo
        cancelDialog.open()
    }

    function showMethods(tradeNo: string) {
        if (orderHolder.methods.count === 0) {
            Snacks.showError(L10n.t("ordersNoMethods"))
            reload()
            return
        }
        methodSheet.openFor(tradeNo)
    }

    function handleCheckout(type: string, data: string) {
        const outcome = PurchaseScreens.checkoutOutcome(type, data)
        if (outcome === PurchaseStates.PaidFromBalance) {
            Snacks.showSuccess(L10n.t("ordersPaymentSuccessful"))
        } else if (outcome === PurchaseStates.OpenPaymentPage) {
            // Only a link the rules accept gets here.
            const link = SubscriptionPageRules.paymentLink(data)
            if (link !== "")
                linkOpener.open(link)
        } else {
            Snacks.showError(L10n.t("ordersPaymentFailed"))
        }
        reload()
    }

    Connections {
        target: page.orderHolder
        enabled: page.listening
        function onStateChanged() {
            const holder = page.orderHolder
            if (holder.kind === OrderBloc.Cancelled) {
                Snacks.showSuccess(L10n.t("ordersSuccess"))
                page.reload()
            } else if (holder.kind === OrderBloc.PaymentMethodsLoaded) {
                page.showMethods(holder.tradeNo)
                page.payingTradeNo = ""
            } else if (holder.kind === OrderBloc.CheckoutReady) {
                page.handleCheckout(holder.checkoutType, holder.checkoutData)
            } else if (holder.kind === OrderBloc.Error) {
                Snacks.showError(L10n.error(holder.message))
                if (page.payingTradeNo !== "") {
                    page.payingTradeNo = ""
                    page.reload()
                }
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.bgPrimary
    }

    PalvenorAppBar {
        id: appBar
        title: L10n.t("ordersTitle")
    }

    Item {
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        Spinner {
            objectName: "ordersSpinner"
            anchors.centerIn: parent
            width: 32
            height: 32
            strokeWidth: 3
            visible: page.kind === OrderBloc.Loading || page.kind === OrderBloc.CheckingOut
            color: Theme.brand.primary
        }

        PurchaseMessageView {
            objectName: "ordersError"
            anchors.centerIn: parent
            width: parent.width - 48
            visible: page.kind === OrderBloc.Error
            icon: Icons.errorOutline
            iconColor: Theme.withAlpha(Theme.brand.error, 0.7)
            message: page.orderHolder ? L10n.error(page.orderHolder.message) : ""
            messageColor: Theme.colors.textSecondary
            retryLabel: L10n.t("ordersRetry")
            retryName: "ordersRetry"
            onRetry: page.reload()
        }

        PurchaseMessageView {
            objectName: "ordersEmpty"
            anchors.centerIn: parent
            width: parent.width - 48
            visible: page.kind === OrderBloc.ListLoaded && page.orderCount === 0
            icon: Icons.receiptLong
            message: L10n.t("ordersEmpty")
        }

        PageListView {
            id: list
            objectName: "ordersList"
            anchors.fill: parent
            visible: page.kind === OrderBloc.ListLoaded && page.orderCount > 0
            spacing: 12
            topMargin: 8
            bottomMargin: 24
            boundsBehavior: Flickable.DragOverBounds
            model: page.orderHolder ? page.orderHolder.orders : null
            delegate: OrderHistoryCard {
                required property orderItem order
                required property int index
                objectName: "orderCard" + index
                x: 20
                width: list.width - 40
                item: order
                onCancelTapped: page.askToCancel(order)
                onPayTapped: page.pay(order)
            }
        }

        PullToRefresh {
            target: list
            visible: list.visible && distance > 0
            onRefresh: page.reload()
        }
    }

    OrderHistoryMethodSheet {
        id: methodSheet
        orderHolder: page.orderHolder
        onMethodChosen: (tradeNo, method) => page.orderHolder.checkout(tradeNo, method)
        onDismissed: page.reload()
    }

    PurchaseDialog {
        id: cancelDialog
        objectName: "cancelOrderDialog"
        property string tradeNo
        title: L10n.t("ordersCancelOrder")
        text: L10n.t("ordersCancelQuestion")
        dismissLabel: L10n.t("ordersNo")
        confirmLabel: L10n.t("ordersYes")
        confirmTone: Theme.brand.error
        onConfirmed: {
            if (page.orderHolder)
                page.orderHolder.cancelOrder(tradeNo)
        }
    }
}
