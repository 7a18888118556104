import QtQuick
import Palvenor

// Delegates here read the enclosing item by its id. Qt 6.4's qmllint cannot
// check that (it needs `pragma ComponentBehavior: Bound`, from Qt 6.5), so
// its unqualified-access check is off in this file.
// qmllint disable unqualified

// The second tab: the orders with a pending/all filter and paging; a pending
// order can be cancelled (after a dialog) or paid from a payment-method
// sheet, whose checkout reply closes the sheet and opens the payment page.
Item {
    id: tab
    objectName: "subscriptionOrdersTab"

    property OrderBloc orderHolder: null
    property LinkOpener linkOpener: LinkOpener
    property bool pageActive: true
    // Every order (true) or only pending ones: the filter of the holder's
    // newest list request, so the chips say what the list is for, also when
    // the tab is built again over a list of pending orders.
    readonly property bool showAll: !orderHolder || orderHolder.listFilter === OrderBloc.AllOrders
    // From "Pay Now" until its sheet starts to close: the list stays in
    // place under the sheet while the payment's states pass.
    property bool paying: false

    readonly property int kind: orderHolder ? orderHolder.kind : OrderBloc.Initial
    readonly property bool listed: kind === OrderBloc.ListLoaded || kind === OrderBloc.LoadingMore
    readonly property int statusFilter: showAll ? OrderBloc.AllOrders : OrderBloc.PendingOrders
    // The body shows the holder's rows only when they were loaded for the
    // filter the chips show: a list of another filter is never taken for
    // the chip's one.
    readonly property bool showingList: orderHolder !== null && orderHolder.statusFilter === statusFilter
                                        && (listed || paying)
    readonly property int orderCount: showingList ? orderHolder.orders.count : 0
    readonly property bool showSpinner: !showingList && (kind === OrderBloc.Loading || listed)
    readonly property bool showError: !showingList && kind === OrderBloc.Error
    readonly property bool moreMark: kind === OrderBloc.LoadingMore
                                     || (kind === OrderBloc.ListLoaded && orderHolder.hasMore)

    function switchFilter(all: bool) {
        if (all === showAll || !orderHolder)
            return
        orderHolder.requestOrderList(all ? OrderBloc.AllOrders : OrderBloc.PendingOrders, 1, false)
    }

    // States that hold no list: the payment methods, a checkout's reply.
    // The tab asks for its list again when it finds one of them with no
    // sheet of its own up (a sheet on the plans tab, or one dismissed while
    // its methods loaded, left it there).
    function holdsNoList(): bool {
        return kind === OrderBloc.PaymentMethodsLoaded || kind === OrderBloc.CheckoutReady
               || kind === OrderBloc.Created
    }

    Component.onCompleted: if (holdsNoList()) reload()
    onPageActiveChanged: if (pageActive && !paying && holdsNoList()) reload()

    // The payment sheet starts to close (dismissed, or on the checkout's
    // reply): the list comes back, unless a request still runs, whose
    // outcome the listener below handles.
    function paymentSheetClosing() {
        if (holdsNoList() || kind === OrderBloc.Error)
            reload()
        paying = false
    }

    function reload() {
        if (orderHolder)
            orderHolder.requestOrderList(statusFilter, 1, false)
    }

    // A further page is asked for once per list shown: scrolling near the
    // end moves the list more than once before the holder answers.
    property bool pageAsked: false

    function loadMore() {
        if (pageAsked || !orderHolder || kind !== OrderBloc.ListLoaded || !orderHolder.hasMore)
            return
        pageAsked = true
        orderHolder.requestOrderList(statusFilter, orderHolder.page + 1, true)
    }

    // Every new state is a new list (or none) to page on from.
    Connections {
        target: tab.orderHolder
        function onStateChanged() { tab.pageAsked = false }
    }

    function pay(order: orderItem) {
        if (!orderHolder || !order.hasTradeNo)
            return
        paying = true
        orderHolder.requestPaymentMethods(order.tradeNo)
        paySheet.openFor(order)
    }

    function askToCancel(order: orderItem) {
        cancelDialog.order = order
        cancelDialog.open()
    }

    Connections {
        target: tab.orderHolder
        enabled: tab.pageActive
        function onStateChanged() {
            const holder = tab.orderHolder
            if (holder.kind === OrderBloc.Cancelled) {
                Snacks.showSuccess(L10n.t("subscriptionSuccess"))
                tab.reload()
            } else if (holder.kind === OrderBloc.CheckoutReady) {
                // The reply is read whole before the list is asked for
                // again: the holder shows the list's loading state from the
                // request on, and the reply is gone with it. The sheet
                // closes on the reply; the page opens once, here.
                const data = holder.checkoutData
                const link = SubscriptionPageRules.paymentLink(data)
                const refused = SubscriptionPageRules.refusesPaymentLink(data)
                if (tab.paying)
                    paySheet.close()
                else
                    tab.reload()
                if (link !== "")
                    tab.linkOpener.open(link)
                else if (refused)
                    Snacks.showError(L10n.t("subscriptionPaymentFailed"))
            } else if (holder.kind === OrderBloc.PaymentMethodsLoaded) {
                // Methods for a sheet dismissed while they loaded.
                if (!tab.paying)
                    tab.reload()
            } else if (holder.kind === OrderBloc.Error) {
                Snacks.showError(L10n.error(holder.message))
            }
        }
    }

    Row {
        id: filterBar
        objectName: "ordersFilterBar"
        x: 20
        y: 4
        spacing: 12
        SubscriptionChip {
            objectName: "filterPending"
            label: L10n.t("subscriptionFilterPending")
            selected: !tab.showAll
            onTapped: tab.switchFilter(false)
        }
        SubscriptionChip {
            objectName: "filterAll"
            label: L10n.t("subscriptionFilterAll")
            selected: tab.showAll
            onTapped: tab.switchFilter(true)
        }
    }

    Item {
        id: body
        anchors.top: filterBar.bottom
        anchors.topMargin: 12
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        Spinner {
            objectName: "ordersSpinner"
            anchors.centerIn: parent
            width: 36
            height: 36
            visible: tab.showSpinner
            color: Theme.brand.primary
        }

        Column {
            objectName: "ordersError"
            anchors.centerIn: parent
            width: parent.width - 48
            spacing: 12
            visible: tab.showError
            Icon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: Icons.errorOutline
                size: 48
                color: Theme.withAlpha(Theme.brand.error, 0.5)
            }
            StyledText {
                objectName: "ordersErrorText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                textStyle: Theme.text.body
                text: tab.orderHolder && tab.kind === OrderBloc.Error ? L10n.error(tab.orderHolder.message) : ""
            }
            SubscriptionButton {
                objectName: "ordersRetry"
                anchors.horizontalCenter: parent.horizontalCenter
                label: L10n.t("subscriptionRetry")
                onClicked: tab.reload()
            }
        }

        Column {
            objectName: "ordersEmpty"
            anchors.centerIn: parent
            spacing: 12
            visible: !tab.showSpinner && !tab.showError && tab.orderCount === 0
            Icon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: Icons.receiptLong
                size: 48
                color: Theme.colors.textTertiary
            }
            StyledText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: L10n.t("subscriptionNoData")
                textFormat: Text.PlainText
                textStyle: Theme.text.body
                color: Theme.colors.textTertiary
            }
        }

        PageListView {
            id: list
            objectName: "ordersList"
            anchors.fill: parent
            visible: tab.orderCount > 0
            spacing: 12
            boundsBehavior: Flickable.DragOverBounds
            model: tab.showingList ? tab.orderHolder.orders : null
            // Asks for the next page near the end (within 200 of it).
            onContentYChanged: {
                const extent = contentHeight - height
                if (contentY - originY >= extent - 200)
                    tab.loadMore()
            }
            delegate: SubscriptionOrderCard {
                required property orderItem order
                required property int index
                objectName: "orderCard" + index
                x: 20
                width: list.width - 40
                item: order
                onCancelTapped: tab.askToCancel(order)
                onPayTapped: tab.pay(order)
            }
            footer: Item {
                width: list.width
                height: tab.moreMark ? 56 : 12
                Spinner {
                    objectName: "ordersMoreSpinner"
                    anchors.centerIn: parent
                    width: 20
                    height: 20
                    visible: tab.moreMark && tab.kind === OrderBloc.LoadingMore
                    color: Theme.brand.primary
                }
                Item {
                    objectName: "ordersMore"
                    anchors.centerIn: parent
                    visible: tab.moreMark && tab.kind !== OrderBloc.LoadingMore
                    width: moreText.implicitWidth + 32
                    height: 40
                    StyledText {
                        id: moreText
                        anchors.centerIn: parent
                        text: L10n.t("subscriptionMore")
                        textFormat: Text.PlainText
                        textStyle: Theme.text.button
                        color: Theme.brand.primary
                    }
                    MouseArea {
                        objectName: "ordersMoreArea"
                        anchors.fill: parent
                        onClicked: tab.loadMore()
                    }
                }
            }
        }

        PullToRefresh {
            target: list
            visible: list.visible && distance > 0
            onRefresh: tab.reload()
        }
    }

    SubscriptionOrderPaymentSheet {
        id: paySheet
        orderHolder: tab.orderHolder
        onAboutToHide: tab.paymentSheetClosing()
    }

    PurchaseDialog {
        id: cancelDialog
        objectName: "cancelDialog"
        property orderItem order
        title: L10n.t("subscriptionCancelOrder")
        text: L10n.t("subscriptionCancelQuestion")
        dismissLabel: L10n.t("subscriptionDialogCancel")
        confirmLabel: L10n.t("subscriptionDialogConfirm")
        confirmTone: Theme.brand.error
        onConfirmed: {
            if (tab.orderHolder && order.hasTradeNo)
                tab.orderHolder.cancelOrder(order.tradeNo)
        }
    }
}
