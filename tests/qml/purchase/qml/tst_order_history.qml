import QtQuick
import QtTest
import Palvenor
import PalvenorTest

TestCase {
    id: testCase
    name: "OrderHistoryPage"
    when: windowShown
    visible: true
    width: 400
    height: 800

    readonly property var pending: ({ trade_no: "T1", status: 0, total_amount: 199000, period: "month_price",
                                      created_at: 1735732800, plan: { id: 1, name: "Basic" } })
    readonly property var methods: [
        { id: 3, name: "Card", payment: "Stripe", handling_fee_percent: 2.5 },
        { id: 4, payment: "USDT-TRC20", handling_fee_percent: 3 },
        { handling_fee_percent: 0 }
    ]

    Component {
        id: pageComponent
        OrderHistoryPage {
            width: 400
            height: 800
        }
    }
    Component { id: orderComponent; FakeOrderBloc {} }
    SignalSpy {
        id: snackSpy
        target: Snacks
        signalName: "requested"
    }
    SignalSpy {
        id: openedSpy
        target: LinkOpener
        signalName: "opened"
    }

    function init() {
        Localization.language = "en"
        snackSpy.clear()
        openedSpy.clear()
    }

    function makePage(orders) {
        const holder = createTemporaryObject(orderComponent, testCase)
        const page = createTemporaryObject(pageComponent, testCase, { orderHolder: holder })
        verify(page)
        if (orders !== undefined)
            holder.setState("OrderListLoaded", { orders: orders })
        holder.clearEvents()
        waitForRendering(page)
        return { page: page, orders: holder }
    }

    function item(parentItem, name) {
        tryVerify(() => findChild(parentItem, name) !== null, 3000, "no item " + name)
        return findChild(parentItem, name)
    }

    function tap(parentItem, name) {
        const target = item(parentItem, name)
        verify(target.visible, name + " is hidden")
        wait(Qt.styleHints.mouseDoubleClickInterval + 20)
        mouseClick(target)
    }

    function reloads(holder) {
        return holder.events.filter(e => e.name === "requestOrderList"
                                         && e.status === null && e.page === 1 && !e.loadMore).length
    }

    // ---------------------------------------------------------------- body

    function test_bodyByState_data() {
        return [
            { tag: "loading", state: "OrderLoading", fields: {}, shown: "ordersSpinner" },
            { tag: "checking out", state: "OrderCheckingOut", fields: {}, shown: "ordersSpinner" },
            { tag: "error", state: "OrderError", fields: { message: "errorNetwork" }, shown: "ordersError" },
            { tag: "no orders", state: "OrderListLoaded", fields: { orders: [] }, shown: "ordersEmpty" },
            { tag: "orders", state: "OrderListLoaded", fields: { orders: [testCase.pending] }, shown: "ordersList" },
            { tag: "created", state: "OrderCreated", fields: { tradeNo: "T9" }, shown: "" },
            { tag: "cancelled", state: "OrderCancelled", fields: {}, shown: "" },
            { tag: "initial", state: "OrderInitial", fields: {}, shown: "" }
        ]
    }
    function test_bodyByState(data) {
        const made = makePage()
        made.orders.setState(data.state, data.fields)
        for (const name of ["ordersSpinner", "ordersError", "ordersEmpty", "ordersList"])
            compare(item(made.page, name).visible, name === data.shown, name)
        if (data.shown === "ordersError") {
            compare(item(made.page, "ordersErrorMessage").text, L10n.error("errorNetwork"))
            compare(snackSpy.count, 1)
            compare(snackSpy.signalArguments[0][1], Theme.brand.error)
            made.orders.clearEvents()
            tap(made.page, "ordersRetry")
            compare(reloads(made.orders), 1)
        }
    }

    // ---------------------------------------------------------------- cards

    function test_orderCard_data() {
        return [
            { tag: "pending", order: testCase.pending, chip: "Pending", tone: Theme.brand.warning, actions: true,
              amount: "₽1990", number: "Order No: T1", time: "Order Time: 2025-01-01 12:00", period: "Monthly",
              plan: "Basic" },
            { tag: "paid reads Completed", order: { trade_no: "T2", status: 1, total_amount: 99 }, chip: "Completed",
              tone: Theme.brand.success, actions: false, amount: "₽1" },
            { tag: "cancelled", order: { trade_no: "T3", status: 2, total_amount: 49 }, chip: "Cancelled",
              tone: Theme.brand.error, actions: false, amount: "₽0" },
            { tag: "completed", order: { trade_no: "T4", status: 3, total_amount: 12350 }, chip: "Completed",
              tone: Theme.brand.primary, actions: false, amount: "₽124" },
            { tag: "no status, no buttons", order: { trade_no: "T5", period: "onetime_price" }, chip: "Pending",
              tone: Theme.brand.warning, actions: false, amount: "₽0", time: "Order Time: N/A",
              period: "One Time", plan: "Unknown Plan" },
            { tag: "no trade number", order: { status: 0 }, chip: "Pending", tone: Theme.brand.warning,
              actions: true, number: "Order No: N/A" }
        ]
    }
    function test_orderCard(data) {
        const made = makePage([data.order])
        const card = item(made.page, "orderCard0")
        compare(findChild(card, "orderStatusText").text, data.chip)
        compare(findChild(card, "orderStatusText").color, data.tone)
        compare(findChild(card, "orderActions").visible, data.actions)
        const check = (name, expected) => { if (expected !== undefined) compare(findChild(card, name).text, expected, name) }
        check("orderAmount", data.amount)
        check("orderNumber", data.number)
        check("orderTime", data.time)
        check("orderPeriod", data.period)
        check("orderPlanName", data.plan)
    }

    function test_cardsInTheLanguage() {
        const made = makePage([testCase.pending, { trade_no: "T2", status: 1 }])
        Localization.language = "ru"
        compare(findChild(item(made.page, "orderCard0"), "orderStatusText").text, "Ожидающие")
        compare(findChild(item(made.page, "orderCard1"), "orderStatusText").text, "Завершённые")
        compare(findChild(item(made.page, "orderCard0"), "orderNumber").text, "Номер заказа: T1")
        Localization.language = "zh_TW"
        compare(findChild(item(made.page, "orderCard0"), "orderStatusText").text, "待付款")
    }

    // ---------------------------------------------------------------- cancel

    function test_cancelAsksFirst() {
        const made = makePage([testCase.pending])
        const dialog = item(made.page, "cancelOrderDialog")
        tap(made.page, "orderCancel")
        tryVerify(() => dialog.opened)
        compare(item(dialog.contentItem, "cancelOrderDialogText").text, "Are you sure you want to cancel this order?")
        mouseClick(item(dialog.contentItem, "cancelOrderDialogDismiss"))
        tryVerify(() => !dialog.visible)
        compare(made.orders.names(), [])
        tap(made.page, "orderCancel")
        tryVerify(() => dialog.opened)
        mouseClick(item(dialog.contentItem, "cancelOrderDialogConfirm"))
        tryVerify(() => !dialog.visible)
        compare(made.orders.names(), ["cancelOrder"])
        compare(made.orders.events[0].tradeNo, "T1")
    }

    function test_cancelledOrderReloads() {
        const made = makePage([testCase.pending])
        made.orders.setState("OrderCancelled")
        compare(snackSpy.count, 1)
        compare(snackSpy.signalArguments[0][0], "Success")
        compare(snackSpy.signalArguments[0][1], Theme.brand.success)
        compare(reloads(made.orders), 1)
    }

    // ---------------------------------------------------------------- pay

    function test_payShowsTheMethodsThatArrive() {
        const made = makePage([testCase.pending])
        tap(made.page, "orderPay")
        compare(made.orders.names(), ["requestPaymentMethods"])
        compare(made.orders.events[0].tradeNo, "T1")
        compare(made.page.payingTradeNo, "T1")
        made.orders.setState("OrderLoading")
        verify(item(made.page, "ordersSpinner").visible)
        made.orders.setState("PaymentMethodsLoaded", { tradeNo: "T1", methods: testCase.methods })
        const sheet = item(made.page, "orderMethodSheet")
        tryVerify(() => sheet.opened)
        compare(made.page.payingTradeNo, "")
        compare(findChild(item(sheet.contentItem, "methodTile0"), "methodTitle").text, "Card")
        compare(findChild(item(sheet.contentItem, "methodTile0"), "methodFee").text, "+2.5%")
        compare(findChild(item(sheet.contentItem, "methodTile1"), "methodTitle").text, "USDT-TRC20")
        compare(findChild(item(sheet.contentItem, "methodTile1"), "methodFee").text, "+3.0%")
        compare(findChild(item(sheet.contentItem, "methodTile1"), "methodIcon").name, Icons.currencyBitcoin)
        compare(findChild(item(sheet.contentItem, "methodTile2"), "methodTitle").text, "Unknown")
        verify(!findChild(item(sheet.contentItem, "methodTile2"), "methodFee").visible)
        made.orders.clearEvents()
        mouseClick(item(sheet.contentItem, "methodTile0Area"))
        tryVerify(() => !sheet.visible)
        compare(made.orders.names(), ["checkout"])
        compare(made.orders.events[0].tradeNo, "T1")
        compare(made.orders.events[0].method, "3")
    }

    function test_methodWithoutAnIdChecksOutWithAnEmptyMethod() {
        const made = makePage([testCase.pending])
        made.orders.setState("PaymentMethodsLoaded", { tradeNo: "T1", methods: testCase.methods })
        const sheet = item(made.page, "orderMethodSheet")
        tryVerify(() => sheet.opened)
        mouseClick(item(sheet.contentItem, "methodTile2Area"))
        tryVerify(() => !sheet.visible)
        compare(made.orders.names(), ["checkout"])
        compare(made.orders.events[0].method, "")
    }

    function test_dismissingTheSheetReloads() {
        const made = makePage([testCase.pending])
        made.orders.setState("PaymentMethodsLoaded", { tradeNo: "T1", methods: testCase.methods })
        const sheet = item(made.page, "orderMethodSheet")
        tryVerify(() => sheet.opened)
        sheet.close()
        tryVerify(() => !sheet.visible)
        compare(made.orders.names(), ["requestOrderList"])
        compare(reloads(made.orders), 1)
    }

    function test_noMethods() {
        const made = makePage([testCase.pending])
        made.orders.setState("PaymentMethodsLoaded", { tradeNo: "T1", methods: [] })
        verify(!item(made.page, "orderMethodSheet").visible)
        compare(snackSpy.count, 1)
        compare(snackSpy.signalArguments[0][0], "No payment methods available")
        compare(reloads(made.orders), 1)
    }

    function test_errorReloadsOnlyWhilePaying_data() {
        return [
            { tag: "methods failed", paying: true, reloads: 1 },
            { tag: "checkout failed", paying: false, reloads: 0 }
        ]
    }
    function test_errorReloadsOnlyWhilePaying(data) {
        const made = makePage([testCase.pending])
        if (data.paying)
            tap(made.page, "orderPay")
        made.orders.clearEvents()
        made.orders.setState("OrderError", { message: "errorNetwork" })
        compare(snackSpy.count, 1)
        compare(snackSpy.signalArguments[0][0], L10n.error("errorNetwork"))
        compare(reloads(made.orders), data.reloads)
        compare(made.page.payingTradeNo, "")
    }

    function test_checkoutOutcome_data() {
        return [
            { tag: "balance", response: { type: "balance", data: "https://pay.example/1" },
              snack: "Payment successful", opened: [] },
            { tag: "balance as -1", response: { type: -1 }, snack: "Payment successful", opened: [] },
            { tag: "payment page", response: { type: 1, data: "https://pay.example/1" }, snack: "",
              opened: ["https://pay.example/1"] },
            { tag: "no link", response: { type: 1, data: "" }, snack: "Payment failed", opened: [] },
            // A link the app refuses says what a missing one says.
            { tag: "a script link", response: { type: 1, data: "javascript:alert(1)" }, snack: "Payment failed",
              opened: [] },
            { tag: "a file link, in Russian", language: "ru", response: { type: 1, data: "file:///etc/passwd" },
              snack: "Ошибка оплаты", opened: [] },
            { tag: "no link, in Russian", language: "ru", response: { type: 1, data: "" }, snack: "Ошибка оплаты",
              opened: [] },
            { tag: "user information, in Chinese", language: "zh_TW",
              response: { type: 1, data: "https://user:pw@pay.example/1" }, snack: "支付失敗", opened: [] },
            { tag: "over 8 KB", response: { type: 1, data: "https://pay.example/?t=" + "a".repeat(8192) },
              snack: "Payment failed", opened: [] }
        ]
    }
    function test_checkoutOutcome(data) {
        if (data.language !== undefined)
            Localization.language = data.language
        const made = makePage([testCase.pending])
        made.orders.setState("OrderCheckoutReady", { response: data.response })
        compare(snackSpy.count, data.snack === "" ? 0 : 1)
        if (data.snack !== "")
            compare(snackSpy.signalArguments[0][0], data.snack)
        compare(openedSpy.count, data.opened.length)
        for (let i = 0; i < data.opened.length; ++i)
            compare(openedSpy.signalArguments[i][0], data.opened[i])
        compare(reloads(made.orders), 1)
    }
}
