import QtQuick
import QtTest
import Palvenor
import PalvenorTest

TestCase {
    id: testCase
    name: "SubscriptionPage"
    when: windowShown
    visible: true
    width: 400
    height: 760

    readonly property var basic: ({ id: 1, name: "Basic", month_price: 199000, onetime_price: 0, transfer_enable: 100 })
    readonly property var pro: ({ id: 2, name: "Pro", month_price: 299000, onetime_price: 99900,
                                  transfer_enable: 500, speed_limit: 300, content: "<p>Fast</p>" })
    readonly property var onceOnly: ({ id: 3, name: "Once", month_price: 0, onetime_price: 50000 })

    Component {
        id: pageComponent
        SubscriptionPage {
            width: 400
            height: 760
        }
    }
    Component { id: routerComponent; FakeRouter {} }
    Component { id: userComponent; FakeUserBloc {} }
    Component { id: subscriptionComponent; FakeSubscriptionBloc {} }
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
        openedSpy.clear()
        snackSpy.clear()
    }

    // A page over fake holders; `fields` go to the subscription double.
    function makePage(fields, subscribeInfo) {
        const subscription = createTemporaryObject(subscriptionComponent, testCase)
        subscription.setState(fields)
        const user = createTemporaryObject(userComponent, testCase)
        user.setState("UserLoaded", { subscribeInfo: subscribeInfo === undefined ? null : subscribeInfo })
        const router = createTemporaryObject(routerComponent, testCase)
        const orders = createTemporaryObject(orderComponent, testCase)
        const page = createTemporaryObject(pageComponent, testCase, {
            subscriptionHolder: subscription, orderHolder: orders, userHolder: user, router: router
        })
        verify(page)
        waitForRendering(page)
        return { page: page, subscription: subscription, orders: orders, user: user, router: router }
    }

    function item(page, name) {
        tryVerify(() => findChild(page, name) !== null, 3000, "no item " + name)
        return findChild(page, name)
    }

    // A click that is never taken for the second half of a double click.
    function tap(page, name) {
        const target = item(page, name)
        verify(target.visible, name + " is hidden")
        wait(Qt.styleHints.mouseDoubleClickInterval + 20)
        mouseClick(target)
    }

    function showTab(page, index) {
        tap(page, "subscriptionTab" + index + "Area")
        tryCompare(item(page, "subscriptionTabView"), "status", Loader.Ready)
    }

    // ---------------------------------------------------------------- plans tab

    function test_plansTabByStatus_data() {
        return [
            { tag: "loading", fields: { status: "loading" }, spinner: true, error: false, content: false },
            { tag: "error with a key", fields: { status: "error", errorMessage: "errorNetwork" },
              spinner: false, error: true, content: false, text: "errorNetwork" },
            { tag: "error without a message", fields: { status: "error" },
              spinner: false, error: true, content: false, text: "Error" },
            { tag: "initial", fields: { status: "initial" }, spinner: false, error: false, content: true },
            { tag: "loaded", fields: { status: "loaded", plans: [testCase.basic] },
              spinner: false, error: false, content: true }
        ]
    }
    function test_plansTabByStatus(data) {
        const made = makePage(data.fields)
        compare(item(made.page, "plansSpinner").visible, data.spinner)
        compare(item(made.page, "plansError").visible, data.error)
        compare(item(made.page, "plansContent").visible, data.content)
        if (data.text !== undefined) {
            const expected = data.text === "Error" ? "Error" : L10n.error(data.text)
            compare(item(made.page, "plansErrorText").text, expected)
            tap(made.page, "plansRetryArea")
            compare(made.subscription.names(), ["load"])
        }
    }

    function test_currentPlanBlock() {
        let made = makePage({ status: "loaded" }, null)
        compare(item(made.page, "currentPlanCard").visible, false)
        made = makePage({ status: "loaded" }, { plan_id: 1, u: 1024, d: 0, transfer_enable: 4096 })
        compare(item(made.page, "currentPlanCard").visible, false) // a record without its plan
        made = makePage({ status: "loaded" },
                        { plan_id: 1, u: 536870912, d: 1073741824, transfer_enable: 4294967296,
                          plan: { id: 1, name: "Pro" } })
        verify(item(made.page, "currentPlanCard").visible)
        compare(item(made.page, "currentPlanName").text, "Pro")
        compare(item(made.page, "currentPlanUsage").text, "1.5 GB / 4.0 GB")
        compare(item(made.page, "currentPlanPercent").text, "37.5%")
        compare(item(made.page, "usageBarFill").color, Theme.brand.success)
        // The track is the theme's linear progress track, in either mode.
        const mode = Theme.mode
        for (const m of [Theme.Dark, Theme.Light]) {
            Theme.mode = m
            verify(Qt.colorEqual(item(made.page, "usageBar").color, Theme.data.progressIndicator.linearTrackColor),
                   "usage bar track " + item(made.page, "usageBar").color)
        }
        Theme.mode = mode
    }

    function test_cycleChipsSendTheirCycle() {
        const made = makePage({ status: "loaded", plans: [testCase.basic], selectedCycle: "monthly" })
        verify(item(made.page, "cycleMonthly").selected)
        verify(!item(made.page, "cycleOneTime").selected)
        tap(made.page, "cycleOneTimeArea")
        tap(made.page, "cycleMonthlyArea") // the selected one sends too
        compare(made.subscription.events.map(e => e.arg), ["oneTime", "monthly"])
    }

    function test_planCardsFollowTheCycle() {
        const made = makePage({ status: "loaded", plans: [testCase.basic, testCase.pro, testCase.onceOnly],
                                selectedPlan: testCase.basic, selectedCycle: "monthly" })
        verify(item(made.page, "planCard0").visible)
        verify(item(made.page, "planCard1").visible)
        verify(!item(made.page, "planCard2").visible) // not sold monthly
        compare(item(made.page, "planCard2").height, 0)
        verify(item(made.page, "planCard0").isSelected)
        verify(!item(made.page, "planCard1").isSelected)
        compare(findChild(item(made.page, "planCard0"), "planPrice").text, "1 990 ₽")
        compare(findChild(item(made.page, "planCard0"), "planCycle").text, "/Monthly")
        compare(findChild(item(made.page, "planCard0"), "planSpeed").label, "No speed limit")
        compare(findChild(item(made.page, "planCard1"), "planSpeed").label, "300 Mbps")
        compare(findChild(item(made.page, "planCard1"), "planAllowance").label, "500 GB")

        made.subscription.setState({ selectedCycle: "oneTime" })
        tryCompare(item(made.page, "planCard0"), "visible", false)
        verify(item(made.page, "planCard2").visible)
        compare(findChild(item(made.page, "planCard1"), "planPrice").text, "999 ₽")
        verify(item(made.page, "planCard0").isSelected) // the highlight stays with the plan
    }

    function test_tapOnACardSelectsItsPlan() {
        const made = makePage({ status: "loaded", plans: [testCase.basic, testCase.pro], selectedPlan: testCase.basic })
        tap(made.page, "planCard1Area")
        compare(made.subscription.names(), ["selectPlan"])
        compare(made.subscription.events[0].arg.id, 2)
        made.subscription.setState({ selectedPlan: testCase.pro })
        tryCompare(item(made.page, "planCard1"), "isSelected", true)
        verify(!item(made.page, "planCard0").isSelected)
    }

    function test_noPlansShowsNoData() {
        const made = makePage({ status: "loaded", plans: [] })
        verify(item(made.page, "plansNoData").visible)
        verify(!item(made.page, "plansTitle").visible)
    }

    function test_planDescriptionIsSanitised() {
        const plan = Object.assign({}, testCase.pro, { content: "<p>Fast<img src=\"http://127.0.0.1:9/t.png\"></p>" })
        const made = makePage({ status: "loaded", plans: [plan] })
        const text = findChild(item(made.page, "planCard0"), "planDescription")
        compare(text.textFormat, Text.RichText)
        verify(text.text.indexOf("Fast") >= 0)
        verify(text.text.indexOf("127.0.0.1") < 0)
    }

    // ---------------------------------------------------------------- tabs

    function test_eachTabIsBuiltOnlyWhileShown() {
        const made = makePage({ status: "loaded" })
        verify(findChild(made.page, "subscriptionPlansTab"))
        verify(!findChild(made.page, "subscriptionAnnouncementsTab"))
        showTab(made.page, 2)
        verify(findChild(made.page, "subscriptionAnnouncementsTab"))
        tryVerify(() => !findChild(made.page, "subscriptionPlansTab"))
        showTab(made.page, 0)
        tryVerify(() => !findChild(made.page, "subscriptionAnnouncementsTab"))
    }

    // ---------------------------------------------------------------- announcements tab

    function test_onlyContactWithoutNoticesOrArticles() {
        const made = makePage({ status: "error" })
        showTab(made.page, 2)
        verify(!item(made.page, "noticesHeader").visible)
        verify(!item(made.page, "helpHeader").visible)
        verify(item(made.page, "contactHeader").visible)
        verify(item(made.page, "contactTelegram").visible)
        verify(item(made.page, "contactSupport").visible)
    }

    function test_announcementsSpinnerWhileLoading() {
        const made = makePage({ status: "loading" })
        showTab(made.page, 2)
        verify(item(made.page, "announcementsSpinner").visible)
        verify(!item(made.page, "announcementsContent").visible)
    }

    function test_noticesAndArticles() {
        const made = makePage({
            status: "loaded",
            notices: [{ id: 1, title: "Maintenance", content: "<p>Tonight<img src=\"http://127.0.0.1:9/t.png\"></p>" },
                      { id: 2, title: "Plain", content: "a < b" }],
            knowledge: [{ category: "Start", articles: [{ id: 5, title: "Install", body: "<h3>Steps</h3>" }] },
                        { category: "Empty", articles: [] },
                        { category: "", articles: [{ id: 6, title: "Untitled category" }] }]
        })
        showTab(made.page, 2)
        verify(item(made.page, "noticesHeader").visible)
        const first = item(made.page, "noticeCard0")
        compare(findChild(first, "noticeTitle").text, "Maintenance")
        const content = findChild(first, "noticeContent")
        compare(content.textFormat, Text.RichText)
        verify(content.text.indexOf("127.0.0.1") < 0)
        compare(findChild(item(made.page, "noticeCard1"), "noticeContent").textFormat, Text.PlainText)

        verify(item(made.page, "helpHeader").visible)
        verify(item(made.page, "categoryCard0").visible)
        verify(!item(made.page, "categoryCard1").visible) // no articles
        verify(item(made.page, "categoryCard2").visible)
        compare(findChild(item(made.page, "categoryCard2"), "categoryName").text, "")

        const row = findChild(item(made.page, "categoryCard0"), "articleRow0Area")
        mouseClick(row)
        const sheet = item(made.page, "articleSheet")
        tryCompare(sheet, "opened", true)
        compare(findChild(sheet.contentItem, "articleSheetTitle").text, "Install")
        verify(findChild(sheet.contentItem, "articleSheetBody").text.indexOf("Steps") >= 0)
        sheet.close()
        tryCompare(sheet, "visible", false)
    }

    function test_contactButtons() {
        const made = makePage({ status: "loaded" })
        showTab(made.page, 2)
        tap(made.page, "contactSupportArea")
        compare(made.router.calls, ["push /support"])
        tap(made.page, "contactTelegramArea")
        const link = SubscriptionPageRules.channelLink()
        compare(openedSpy.count, link === "" ? 0 : 1)
    }

    function test_pullToRefreshOnAnnouncements() {
        const made = makePage({ status: "loaded" })
        showTab(made.page, 2)
        const flick = item(made.page, "announcementsContent")
        const x = flick.width / 2
        mousePress(flick, x, 20)
        for (let y = 30; y <= 330; y += 20) {
            mouseMove(flick, x, y)
            wait(10)
        }
        mouseRelease(flick, x, 330)
        tryVerify(() => made.subscription.names().indexOf("refresh") >= 0)
    }

    // ---------------------------------------------------------------- payment sheet for a new order

    readonly property var card: ({ id: 3, name: "Card", payment: "stripe" })
    readonly property var noIdMethod: ({ name: "Broken" })

    function test_selectAsksForMethodsAndOpensTheSheetForTheCardsPlan() {
        const made = makePage({ status: "loaded", plans: [testCase.basic, testCase.pro], selectedPlan: testCase.basic,
                                selectedCycle: "monthly" })
        const select = findChild(item(made.page, "planCard1"), "planSelectArea")
        mouseClick(select)
        const sheet = item(made.page, "paymentSheet")
        tryCompare(sheet, "opened", true)
        compare(made.orders.names(), ["requestPaymentMethods"])
        compare(made.orders.events[0].tradeNo, "")
        compare(made.subscription.names(), []) // "Select" does not select
        compare(findChild(sheet.contentItem, "paymentSheetPlan").text, "Pro")
        compare(findChild(sheet.contentItem, "paymentSheetCycle").text, "Monthly")
        compare(findChild(sheet.contentItem, "paymentSheetPrice").text, "2 990 ₽")
        sheet.close()
    }

    // The sheet's body by the holder's state and the busy flag.
    function test_newOrderSheetBody_data() {
        return [
            { tag: "loading", kind: "OrderLoading", fields: {}, shown: SubscriptionPageRules.SheetSpinner },
            { tag: "creating", kind: "OrderCreating", fields: {}, shown: SubscriptionPageRules.SheetSpinner },
            { tag: "methods", kind: "PaymentMethodsLoaded", fields: { tradeNo: "", methods: [testCase.card] }, shown: SubscriptionPageRules.SheetMethods },
            { tag: "no methods", kind: "PaymentMethodsLoaded", fields: { tradeNo: "", methods: [] }, shown: SubscriptionPageRules.SheetEmpty },
            { tag: "error", kind: "OrderError", fields: { message: "errorNetwork" }, shown: SubscriptionPageRules.SheetError },
            { tag: "list loaded", kind: "OrderListLoaded", fields: { orders: [] }, shown: SubscriptionPageRules.SheetEmpty },
            { tag: "checking out", kind: "OrderCheckingOut", fields: {}, shown: SubscriptionPageRules.SheetEmpty }
        ]
    }
    function test_newOrderSheetBody(data) {
        const made = makePage({ status: "loaded", plans: [testCase.basic] })
        mouseClick(findChild(item(made.page, "planCard0"), "planSelectArea"))
        const sheet = item(made.page, "paymentSheet")
        tryCompare(sheet, "opened", true)
        made.orders.setState(data.kind, data.fields)
        const body = findChild(sheet.contentItem, "methodSheetBody")
        tryCompare(body, "shown", data.shown)
        if (data.shown === SubscriptionPageRules.SheetError || data.shown === SubscriptionPageRules.SheetEmpty) {
            mouseClick(findChild(sheet.contentItem, "methodSheetRetry"))
            compare(made.orders.names(), ["requestPaymentMethods", "requestPaymentMethods"])
            compare(made.orders.events[1].tradeNo, "")
        }
        sheet.close()
    }

    function test_methodTapCreatesAndChecksOutThenTheReplyClosesTheSheet() {
        const made = makePage({ status: "loaded", plans: [testCase.basic, testCase.pro], selectedCycle: "oneTime" })
        mouseClick(findChild(item(made.page, "planCard1"), "planSelectArea"))
        const sheet = item(made.page, "paymentSheet")
        tryCompare(sheet, "opened", true)
        made.orders.setState("PaymentMethodsLoaded", { tradeNo: "", methods: [testCase.card] })
        const tile = findChild(sheet.contentItem, "methodTile0Area")
        tryVerify(() => tile.visible)
        compare(findChild(sheet.contentItem, "methodTitle").text, "Card")
        mouseClick(tile)
        compare(made.orders.names(), ["requestPaymentMethods", "createAndCheckout"])
        compare(made.orders.events[1].planId, 2)
        compare(made.orders.events[1].period, "onetime_price")
        compare(made.orders.events[1].methodId, 3)
        // Busy: the tiles spin and a second tap sends nothing.
        verify(sheet.busy)
        verify(findChild(sheet.contentItem, "methodTileSpinner").visible)
        wait(Qt.styleHints.mouseDoubleClickInterval + 20)
        mouseClick(tile)
        compare(made.orders.names().length, 2)

        made.orders.setState("OrderCheckoutReady", { response: { type: 1, data: "https://pay.example.com/T1" } })
        tryCompare(sheet, "opened", false)
        compare(openedSpy.count, 1)
        compare(openedSpy.signalArguments[0][0], "https://pay.example.com/T1")
    }

    // No link only closes the sheet; a link the app refuses closes it and
    // says the payment failed, in the page's language.
    function test_checkoutReplyWithoutAnOpenableLink_data() {
        return refusedLinks
    }
    function test_checkoutReplyWithoutAnOpenableLink(data) {
        Localization.language = data.language
        const made = makePage({ status: "loaded", plans: [testCase.basic] })
        mouseClick(findChild(item(made.page, "planCard0"), "planSelectArea"))
        const sheet = item(made.page, "paymentSheet")
        tryCompare(sheet, "opened", true)
        made.orders.setState("OrderCheckoutReady", { response: { type: 1, data: data.data } })
        tryCompare(sheet, "opened", false)
        compare(openedSpy.count, 0)
        compare(snackSpy.count, data.snack === "" ? 0 : 1)
        if (data.snack !== "") {
            compare(snackSpy.signalArguments[0][0], data.snack)
            verify(Qt.colorEqual(snackSpy.signalArguments[0][1], Theme.brand.error))
        }
    }

    readonly property var refusedLinks: [
        { tag: "empty", language: "en", data: "", snack: "" },
        { tag: "javascript", language: "en", data: "javascript:alert(1)", snack: "Payment failed" },
        { tag: "file, in Russian", language: "ru", data: "file:///etc/passwd", snack: "Ошибка оплаты" },
        { tag: "user information, in Chinese", language: "zh_TW", data: "https://user@pay.example.com/T1",
          snack: "支付失敗" },
        { tag: "over 8 KB", language: "en", data: "https://pay.example.com/?t=" + "a".repeat(8192),
          snack: "Payment failed" }
    ]

    function test_errorClearsBusyAndShowsASnack() {
        const made = makePage({ status: "loaded", plans: [testCase.basic] })
        mouseClick(findChild(item(made.page, "planCard0"), "planSelectArea"))
        const sheet = item(made.page, "paymentSheet")
        tryCompare(sheet, "opened", true)
        made.orders.setState("PaymentMethodsLoaded", { tradeNo: "", methods: [testCase.card] })
        mouseClick(findChild(sheet.contentItem, "methodTile0Area"))
        verify(sheet.busyFlag)
        made.orders.setState("OrderError", { message: "errorNetwork" })
        tryCompare(sheet, "busyFlag", false)
        compare(snackSpy.count, 1)
        compare(snackSpy.signalArguments[0][0], L10n.error("errorNetwork"))
        verify(sheet.opened)
        compare(findChild(sheet.contentItem, "methodSheetBody").shown, SubscriptionPageRules.SheetError)
        sheet.close()
    }

    function test_aMethodWithoutAnIdSendsNothing() {
        const made = makePage({ status: "loaded", plans: [testCase.basic] })
        mouseClick(findChild(item(made.page, "planCard0"), "planSelectArea"))
        const sheet = item(made.page, "paymentSheet")
        tryCompare(sheet, "opened", true)
        made.orders.setState("PaymentMethodsLoaded", { tradeNo: "", methods: [testCase.noIdMethod] })
        mouseClick(findChild(sheet.contentItem, "methodTile0Area"))
        compare(made.orders.names(), ["requestPaymentMethods"])
        verify(!sheet.busy)
        compare(snackSpy.count, 0)
        sheet.close()
    }

    // ---------------------------------------------------------------- orders tab

    readonly property var pending: ({ trade_no: "T1", status: 0, total_amount: 199000, created_at: 1735689600,
                                      plan: { id: 1, name: "Basic" } })

    function orders(count, first) {
        const list = []
        for (let i = 0; i < count; ++i)
            list.push({ trade_no: "N" + i, status: 3, total_amount: 1000, plan: { id: 1, name: "Basic" } })
        if (first)
            list[0] = first
        return list
    }

    function test_filterChips() {
        const made = makePage({ status: "loaded" })
        showTab(made.page, 1)
        verify(item(made.page, "filterAll").selected)
        verify(!item(made.page, "filterPending").selected)
        tap(made.page, "filterAllArea") // already selected: nothing
        compare(made.orders.names(), [])
        tap(made.page, "filterPendingArea")
        compare(made.orders.names(), ["requestOrderList"])
        compare(made.orders.events[0].status, 0)
        compare(made.orders.events[0].page, 1)
        compare(made.orders.events[0].loadMore, false)
        verify(item(made.page, "filterPending").selected)
        tap(made.page, "filterAllArea")
        compare(made.orders.events[1].status, null)
    }

    function test_ordersBodyByState_data() {
        return [
            { tag: "loading", kind: "OrderLoading", fields: {}, spinner: true, error: false, empty: false, list: false },
            { tag: "error", kind: "OrderError", fields: { message: "errorNetwork" }, spinner: false, error: true, empty: false, list: false },
            { tag: "empty list", kind: "OrderListLoaded", fields: { orders: [] }, spinner: false, error: false, empty: true, list: false },
            { tag: "methods", kind: "PaymentMethodsLoaded", fields: { methods: [] }, spinner: false, error: false, empty: true, list: false },
            { tag: "orders", kind: "OrderListLoaded", fields: { orders: [testCase.pending] }, spinner: false, error: false, empty: false, list: true }
        ]
    }
    function test_ordersBodyByState(data) {
        const made = makePage({ status: "loaded" })
        showTab(made.page, 1)
        made.orders.setState(data.kind, data.fields)
        tryCompare(item(made.page, "ordersSpinner"), "visible", data.spinner)
        compare(item(made.page, "ordersError").visible, data.error)
        compare(item(made.page, "ordersEmpty").visible, data.empty)
        compare(item(made.page, "ordersList").visible, data.list)
        if (data.error) {
            tap(made.page, "ordersRetryArea")
            compare(made.orders.names(), ["requestOrderList"])
            compare(made.orders.events[0].page, 1)
        }
    }

    function test_statusChips_data() {
        return [
            { tag: "paid", status: 1, text: "Paid", color: Theme.brand.success, actions: false },
            { tag: "cancelled", status: 2, text: "Cancelled", color: Theme.brand.error, actions: false },
            { tag: "completed", status: 3, text: "Completed", color: Theme.brand.primary, actions: false },
            { tag: "pending", status: 0, text: "Pending", color: Theme.brand.warning, actions: true },
            { tag: "absent", status: undefined, text: "Pending", color: Theme.brand.warning, actions: false },
            { tag: "seven", status: 7, text: "Pending", color: Theme.brand.warning, actions: false }
        ]
    }
    function test_statusChips(data) {
        const made = makePage({ status: "loaded" })
        showTab(made.page, 1)
        const order = { trade_no: "T9", total_amount: 199000 }
        if (data.status !== undefined)
            order.status = data.status
        made.orders.setState("OrderListLoaded", { orders: [order] })
        const card = item(made.page, "orderCard0")
        compare(findChild(card, "orderStatusText").text, data.text)
        compare(findChild(card, "orderStatusText").color, data.color)
        compare(findChild(card, "orderActions").visible, data.actions)
        compare(findChild(card, "orderPlanName").text, "Unknown Plan")
        compare(findChild(card, "orderDate").text, "")
        compare(findChild(card, "orderAmount").text, "1 990 ₽")
    }

    function test_paging() {
        const made = makePage({ status: "loaded" })
        showTab(made.page, 1)
        made.orders.setState("OrderListLoaded", { orders: orders(9), page: 1, hasMore: false })
        tryCompare(item(made.page, "ordersList"), "visible", true)
        verify(!findChild(made.page, "ordersMore").visible)
        made.orders.setState("OrderListLoaded", { orders: orders(10), page: 1, hasMore: true })
        tryVerify(() => findChild(made.page, "ordersMore").visible)
        // Scrolling near the end asks for page 2 with the filter shown.
        const list = item(made.page, "ordersList")
        list.contentY = list.contentHeight - list.height
        compare(made.orders.names(), ["requestOrderList"])
        compare(made.orders.events[0].page, 2)
        compare(made.orders.events[0].loadMore, true)
        compare(made.orders.events[0].status, null)
        // While the page loads, scrolling asks for nothing and the row spins.
        made.orders.setState("OrderLoadingMore", { orders: orders(10) })
        tryVerify(() => findChild(made.page, "ordersMoreSpinner").visible)
        list.contentY = list.contentY - 5
        list.contentY = list.contentY + 5
        compare(made.orders.names().length, 1)
    }

    function test_cancelAnOrder() {
        const made = makePage({ status: "loaded" })
        showTab(made.page, 1)
        tap(made.page, "filterPendingArea")
        made.orders.clearEvents()
        made.orders.setState("OrderListLoaded", { orders: [testCase.pending], status: 0 })
        const card = item(made.page, "orderCard0")
        // The card is laid out (its buttons in place) before the tap.
        tryVerify(() => card.height > 100)
        waitForRendering(card)
        mouseClick(findChild(card, "orderCancelArea"))
        const dialog = item(made.page, "cancelDialog")
        tryCompare(dialog, "opened", true)
        mouseClick(findChild(dialog.contentItem, "cancelDialogDismissArea"))
        tryCompare(dialog, "visible", false)
        compare(made.orders.names(), [])
        wait(Qt.styleHints.mouseDoubleClickInterval + 20)
        mouseClick(findChild(card, "orderCancelArea"))
        tryCompare(dialog, "opened", true)
        mouseClick(findChild(dialog.contentItem, "cancelDialogConfirmArea"))
        tryCompare(dialog, "visible", false)
        compare(made.orders.names(), ["cancelOrder"])
        compare(made.orders.events[0].tradeNo, "T1")
        made.orders.setState("OrderCancelled")
        compare(snackSpy.count, 1)
        compare(snackSpy.signalArguments[0][0], "Success")
        // Page 1 again, with the filter shown.
        compare(made.orders.names(), ["cancelOrder", "requestOrderList"])
        compare(made.orders.events[1].status, 0)
        compare(made.orders.events[1].page, 1)
    }

    function test_anOrderWithoutATradeNumber() {
        const made = makePage({ status: "loaded" })
        showTab(made.page, 1)
        made.orders.setState("OrderListLoaded", { orders: [{ status: 0, total_amount: 100 }] })
        const card = item(made.page, "orderCard0")
        mouseClick(findChild(card, "orderPayArea"))
        compare(made.orders.names(), [])
        verify(!item(made.page, "orderPaymentSheet").visible)
        wait(Qt.styleHints.mouseDoubleClickInterval + 20)
        mouseClick(findChild(card, "orderCancelArea"))
        const dialog = item(made.page, "cancelDialog")
        tryCompare(dialog, "opened", true)
        mouseClick(findChild(dialog.contentItem, "cancelDialogConfirmArea"))
        tryCompare(dialog, "visible", false)
        compare(made.orders.names(), [])
    }

    function test_payAnOrder() {
        const made = makePage({ status: "loaded" })
        showTab(made.page, 1)
        made.orders.setState("OrderListLoaded", { orders: [testCase.pending] })
        mouseClick(findChild(item(made.page, "orderCard0"), "orderPayArea"))
        const sheet = item(made.page, "orderPaymentSheet")
        tryCompare(sheet, "opened", true)
        compare(made.orders.names(), ["requestPaymentMethods"])
        compare(made.orders.events[0].tradeNo, "T1")
        made.orders.setState("OrderLoading")
        compare(findChild(sheet.contentItem, "methodSheetBody").shown, SubscriptionPageRules.SheetSpinner)
        made.orders.setState("PaymentMethodsLoaded", { tradeNo: "T1", methods: [testCase.noIdMethod] })
        tryCompare(findChild(sheet.contentItem, "methodSheetBody"), "shown", SubscriptionPageRules.SheetMethods)
        mouseClick(findChild(sheet.contentItem, "methodTile0Area")) // no id: nothing
        compare(made.orders.names(), ["requestPaymentMethods"])
        made.orders.setState("PaymentMethodsLoaded", { tradeNo: "T1", methods: [testCase.card] })
        wait(Qt.styleHints.mouseDoubleClickInterval + 20)
        tryVerify(() => findChild(sheet.contentItem, "methodTitle").text === "Card")
        mouseClick(findChild(sheet.contentItem, "methodTile0Area"))
        compare(made.orders.names(), ["requestPaymentMethods", "checkout"])
        compare(made.orders.events[1].tradeNo, "T1")
        compare(made.orders.events[1].method, "3")
        made.orders.setState("OrderCheckingOut")
        compare(findChild(sheet.contentItem, "methodSheetBody").shown, SubscriptionPageRules.SheetSpinner)
        made.orders.setState("OrderCheckoutReady", { response: { type: 1, data: "http://127.0.0.1:9/pay/T1" } })
        tryCompare(sheet, "opened", false)
        compare(openedSpy.count, 1)
        compare(openedSpy.signalArguments[0][0], "http://127.0.0.1:9/pay/T1")
    }

    // Paying an order from the orders tab, each link in each language. A
    // refused link says the payment failed, in red; a payment page opens
    // once; no link at all only closes the sheet.
    function test_payAnOrderWithoutAnOpenableLink_data() {
        const refused = [
            { tag: "a script link", data: "javascript:alert(1)" },
            { tag: "a data link", data: "data:text/html,<script>alert(1)</script>" },
            { tag: "a file link", data: "file:///etc/passwd" },
            { tag: "user information", data: "https://user:pw@pay.example.com/T1" },
            { tag: "100 KB", data: "https://pay.example.com/?t=" + "a".repeat(100 * 1024) },
            { tag: "no host", data: "http://" }
        ]
        const failed = { en: "Payment failed", ru: "Ошибка оплаты", zh_TW: "支付失敗" }
        const rows = []
        for (const language of ["en", "ru", "zh_TW"]) {
            for (const link of refused)
                rows.push({ tag: link.tag + ", " + language, language: language, data: link.data,
                            snack: failed[language], opened: [] })
            rows.push({ tag: "a payment page, " + language, language: language, data: "https://pay.example.com/T1",
                        snack: "", opened: ["https://pay.example.com/T1"] })
        }
        rows.push({ tag: "no link", language: "en", data: "", snack: "", opened: [] })
        return rows
    }
    function test_payAnOrderWithoutAnOpenableLink(data) {
        Localization.language = data.language
        const made = makePage({ status: "loaded" })
        const orders = made.orders
        // The double answers as the holder does: each request publishes its
        // first state before the call returns, a list request its loading
        // state, which drops the checkout reply.
        orders.onEvent = function(name) {
            if (name === "requestOrderList" || name === "requestPaymentMethods")
                orders.setState("OrderLoading")
            else if (name === "checkout")
                orders.setState("OrderCheckingOut")
        }
        showTab(made.page, 1)
        orders.setState("OrderListLoaded", { orders: [testCase.pending] })
        mouseClick(findChild(item(made.page, "orderCard0"), "orderPayArea"))
        const sheet = item(made.page, "orderPaymentSheet")
        tryCompare(sheet, "opened", true)
        orders.setState("PaymentMethodsLoaded", { tradeNo: "T1", methods: [testCase.card] })
        const tile = findChild(sheet.contentItem, "methodTile0Area")
        tryVerify(() => tile.visible)
        mouseClick(tile)
        compare(orders.kind, OrderBloc.CheckingOut)
        orders.clearEvents()
        orders.setState("OrderCheckoutReady", { response: { type: 1, data: data.data } })
        tryCompare(sheet, "opened", false)
        compare(openedSpy.count, data.opened.length)
        if (data.opened.length > 0)
            compare(openedSpy.signalArguments[0][0], data.opened[0])
        compare(snackSpy.count, data.snack === "" ? 0 : 1)
        if (data.snack !== "") {
            compare(snackSpy.signalArguments[0][0], data.snack)
            verify(Qt.colorEqual(snackSpy.signalArguments[0][1], Theme.brand.error))
        }
        // The list is asked for again, once.
        compare(orders.names(), ["requestOrderList"])
        compare(orders.events[0].page, 1)
    }

    function test_orderErrorsShowASnack() {
        const made = makePage({ status: "loaded" })
        showTab(made.page, 1)
        made.orders.setState("OrderError", { message: "errorNetwork" })
        compare(snackSpy.count, 1)
        compare(item(made.page, "ordersErrorText").text, L10n.error("errorNetwork"))
    }

    // ------------------------------------------- the list says what its chip says

    // The body's view, in one word.
    function bodyShown(page) {
        const shown = ["ordersSpinner", "ordersError", "ordersEmpty", "ordersList"]
                      .filter(name => item(page, name).visible)
        compare(shown.length, 1, "bodies shown: " + shown)
        return shown[0]
    }

    function listRequests(holder) {
        return holder.events.filter(e => e.name === "requestOrderList")
    }

    // A list loaded for another filter than the chips show (an older reply
    // landing last) is never taken for the chip's list: the tab waits for
    // its own with the spinner, and shows it when it lands.
    function test_aListOfAnotherFilterIsNotShown_data() {
        return [
            { tag: "cancel under Pending, the unfiltered reply landing last", pendingChip: true, cancel: true },
            { tag: "Pending chosen while the list of all loads", pendingChip: false, cancel: false }
        ]
    }
    function test_aListOfAnotherFilterIsNotShown(data) {
        const made = makePage({ status: "loaded" })
        showTab(made.page, 1)
        const all = orders(3, testCase.pending)
        if (data.pendingChip) {
            tap(made.page, "filterPendingArea")
            made.orders.setState("OrderListLoaded", { orders: [testCase.pending], status: 0 })
            compare(bodyShown(made.page), "ordersList")
        } else {
            made.orders.setState("OrderLoading")
        }
        made.orders.clearEvents()

        if (data.cancel) {
            made.orders.cancelOrder("T1")
            made.orders.setState("OrderLoading")
            made.orders.setState("OrderCancelled")
            compare(listRequests(made.orders).map(e => e.status), [0])
            made.orders.setState("OrderLoading")
        } else {
            tap(made.page, "filterPendingArea")
            compare(listRequests(made.orders).map(e => e.status), [0])
        }
        verify(item(made.page, "filterPending").selected)

        // The stale reply: every order, loaded without a filter.
        made.orders.setState("OrderListLoaded", { orders: all, status: null })
        compare(bodyShown(made.page), "ordersSpinner")
        verify(item(made.page, "filterPending").selected)
        verify(!item(made.page, "filterAll").selected)

        made.orders.setState("OrderListLoaded", { orders: [testCase.pending], status: 0 })
        compare(bodyShown(made.page), "ordersList")
        tryCompare(item(made.page, "orderCard0"), "tradeNo", "T1")
        verify(findChild(made.page, "orderCard1") === null)
    }

    // The chips show the filter the holder lists, also on a tab built
    // again over a list of pending orders; nothing is asked for.
    function test_aRebuiltTabShowsTheListedFilter() {
        const made = makePage({ status: "loaded" })
        showTab(made.page, 1)
        tap(made.page, "filterPendingArea")
        made.orders.setState("OrderListLoaded", { orders: [testCase.pending], status: 0 })
        showTab(made.page, 0)
        made.orders.clearEvents()
        showTab(made.page, 1)
        verify(item(made.page, "filterPending").selected)
        verify(!item(made.page, "filterAll").selected)
        compare(bodyShown(made.page), "ordersList")
        compare(made.orders.names(), [])
    }

    // The tab opened over a state that holds no list (the plans tab's
    // payment sheet left its methods or its checkout reply, or the methods
    // landed after the first list) asks for page 1 of the listed filter; a
    // list, its loading or an error asks for nothing.
    function test_firstOpen_data() {
        return [
            { tag: "list loading", kind: "OrderLoading", fields: {}, asks: false, shown: "ordersSpinner" },
            { tag: "list", kind: "OrderListLoaded", fields: { orders: [testCase.pending] }, asks: false, shown: "ordersList" },
            { tag: "error", kind: "OrderError", fields: { message: "errorNetwork" }, asks: false, shown: "ordersError" },
            { tag: "methods landed last", kind: "PaymentMethodsLoaded", fields: { tradeNo: "", methods: [testCase.card] },
              asks: true, shown: "ordersEmpty" },
            { tag: "a checkout reply", kind: "OrderCheckoutReady", fields: { response: { type: 1, data: "" } },
              asks: true, shown: "ordersEmpty" }
        ]
    }
    function test_firstOpen(data) {
        const made = makePage({ status: "loaded" })
        made.orders.setState(data.kind, data.fields)
        showTab(made.page, 1)
        if (data.asks) {
            compare(made.orders.names(), ["requestOrderList"])
            compare(made.orders.events[0].status, null)
            compare(made.orders.events[0].page, 1)
            compare(made.orders.events[0].loadMore, false)
        } else {
            compare(made.orders.names(), [])
        }
        compare(bodyShown(made.page), data.shown)
        verify(item(made.page, "filterAll").selected)
    }

    // The list stays under the payment sheet while the payment's states
    // pass (a further page still loading included), and comes back when
    // the sheet goes: at once over the methods or an error, once the
    // methods land when it went while they loaded, and after a checkout
    // reply, which also hands the payment page over once.
    function test_paymentSheetOverTheList_data() {
        return [
            { tag: "dismissed over the methods", underway: "OrderListLoaded", atDismiss: "PaymentMethodsLoaded",
              reloadsAtDismiss: 1, after: "", reloads: 1 },
            { tag: "dismissed while the methods load", underway: "OrderListLoaded", atDismiss: "OrderLoading",
              reloadsAtDismiss: 0, after: "PaymentMethodsLoaded", reloads: 1 },
            { tag: "dismissed after a payment error", underway: "OrderListLoaded", atDismiss: "OrderError",
              reloadsAtDismiss: 1, after: "", reloads: 1 },
            { tag: "a further page loading, closed by the checkout reply", underway: "OrderLoadingMore",
              atDismiss: "", reloadsAtDismiss: 0, after: "", reloads: 1 }
        ]
    }
    function test_paymentSheetOverTheList(data) {
        const made = makePage({ status: "loaded" })
        showTab(made.page, 1)
        tap(made.page, "filterPendingArea")
        const list = orders(10, testCase.pending).map(o => Object.assign({}, o, { status: 0 }))
        made.orders.setState(data.underway, { orders: list, status: 0, hasMore: true })
        compare(bodyShown(made.page), "ordersList")
        made.orders.clearEvents()

        const card = item(made.page, "orderCard0")
        tryVerify(() => card.height > 100)
        waitForRendering(card)
        mouseClick(findChild(card, "orderPayArea"))
        const sheet = item(made.page, "orderPaymentSheet")
        tryCompare(sheet, "opened", true)
        made.orders.setState("OrderLoading")
        compare(bodyShown(made.page), "ordersList")
        made.orders.setState("PaymentMethodsLoaded", { tradeNo: "T1", methods: [testCase.card] })
        compare(bodyShown(made.page), "ordersList")
        compare(item(made.page, "ordersList").count, 10)
        compare(listRequests(made.orders).length, 0)

        if (data.atDismiss !== "") {
            made.orders.setState(data.atDismiss, data.atDismiss === "OrderError" ? { message: "errorNetwork" } : {})
            compare(bodyShown(made.page), "ordersList")
            sheet.close()
            tryCompare(sheet, "visible", false)
            compare(listRequests(made.orders).length, data.reloadsAtDismiss)
            if (data.after !== "")
                made.orders.setState(data.after, { tradeNo: "T1", methods: [testCase.card] })
        } else {
            made.orders.setState("OrderCheckingOut")
            compare(bodyShown(made.page), "ordersList")
            made.orders.setState("OrderCheckoutReady", { response: { type: 1, data: "http://127.0.0.1:9/pay/T1" } })
            tryCompare(sheet, "visible", false)
            compare(openedSpy.count, 1)
        }
        const reloads = listRequests(made.orders)
        compare(reloads.length, data.reloads)
        compare(reloads[0].status, 0)
        compare(reloads[0].page, 1)
        compare(reloads[0].loadMore, false)
        made.orders.setState("OrderLoading")
        compare(bodyShown(made.page), "ordersSpinner")
        made.orders.setState("OrderListLoaded", { orders: [testCase.pending], status: 0 })
        compare(bodyShown(made.page), "ordersList")
        verify(item(made.page, "filterPending").selected)
        compare(listRequests(made.orders).length, data.reloads)
    }
}
