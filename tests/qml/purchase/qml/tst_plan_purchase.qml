import QtQuick
import QtTest
import Palvenor
import PalvenorTest

TestCase {
    id: testCase
    name: "PlanPurchasePage"
    when: windowShown
    visible: true
    width: 400
    height: 800

    readonly property var basic: ({ id: 1, name: "Basic", month_price: 199000, onetime_price: 0, transfer_enable: 100 })
    readonly property var pro: ({ id: 2, name: "Pro", month_price: 299000, onetime_price: 99900,
                                  transfer_enable: 500, speed_limit: 300, content: "<p>Fast</p>" })
    readonly property var onceOnly: ({ id: 3, name: "Once", month_price: 0, onetime_price: 50000 })
    readonly property var unpriced: ({ id: 4, name: "Free" })
    readonly property var noId: ({ name: "Nameless", month_price: 1000 })

    Component {
        id: pageComponent
        PlanPurchasePage {
            width: 400
            height: 800
        }
    }
    Component { id: routerComponent; FakeRouter {} }
    Component { id: userComponent; FakeUserBloc {} }
    Component { id: planComponent; FakePlanListBloc {} }
    Component { id: orderComponent; FakeOrderBloc {} }
    SignalSpy {
        id: snackSpy
        target: Snacks
        signalName: "requested"
    }

    function init() {
        Localization.language = "en"
        snackSpy.clear()
    }

    // A page over fake holders. `plans` (a list, or undefined for a list
    // still loading) arrives after the page is built, as from the panel.
    function makePage(plans, subscribeInfo) {
        const user = createTemporaryObject(userComponent, testCase)
        if (subscribeInfo !== undefined)
            user.setState("UserLoaded", { subscribeInfo: subscribeInfo })
        const planHolder = createTemporaryObject(planComponent, testCase)
        planHolder.setState("PlanListLoading")
        const router = createTemporaryObject(routerComponent, testCase)
        const orders = createTemporaryObject(orderComponent, testCase)
        const page = createTemporaryObject(pageComponent, testCase, {
            planHolder: planHolder, orderHolder: orders, userHolder: user, router: router
        })
        verify(page)
        if (plans !== undefined)
            planHolder.setState("PlanListLoaded", { plans: plans })
        waitForRendering(page)
        return { page: page, plans: planHolder, orders: orders, user: user, router: router }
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

    // Scrolls the content so that `name` is on screen, then taps it.
    function tapInContent(page, name) {
        const content = item(page, "plansContent")
        const target = item(page, name)
        const y = target.mapToItem(content.contentItem, 0, 0).y
        content.contentY = Math.max(0, Math.min(y - 40, content.contentHeight - content.height))
        waitForRendering(page)
        tap(page, name)
    }

    function optionKeys(page) {
        const keys = []
        for (const key of ["month_price", "onetime_price"]) {
            const option = findChild(page, "periodOption_" + key)
            if (option !== null && option.visible)
                keys.push(key)
        }
        return keys
    }

    // ---------------------------------------------------------------- states

    function test_bodyByListState_data() {
        return [
            { tag: "loading", state: "PlanListLoading", fields: {}, shown: "plansSpinner" },
            { tag: "error", state: "PlanListError", fields: { message: "errorNetwork" }, shown: "plansError" },
            { tag: "empty", state: "PlanListLoaded", fields: { plans: [] }, shown: "plansEmpty" },
            { tag: "plans", state: "PlanListLoaded", fields: { plans: [testCase.basic] }, shown: "plansContent" }
        ]
    }
    function test_bodyByListState(data) {
        const made = makePage()
        made.plans.setState(data.state, data.fields)
        for (const name of ["plansSpinner", "plansError", "plansEmpty", "plansContent"])
            compare(item(made.page, name).visible, name === data.shown, name)
        compare(item(made.page, "plansCheckoutBar").visible, data.shown === "plansContent")
        if (data.shown === "plansError") {
            compare(item(made.page, "plansErrorMessage").text, L10n.error("errorNetwork"))
            tap(made.page, "plansRetry")
            compare(made.plans.names(), ["load"])
        }
    }

    // ---------------------------------------------------------------- choosing

    function test_firstPlanIsChosenWithItsFirstPeriod_data() {
        return [
            { tag: "monthly", plans: [testCase.basic, testCase.pro], period: "month_price", total: "₽1990" },
            { tag: "one-time only", plans: [testCase.onceOnly, testCase.basic], period: "onetime_price", total: "₽500" },
            { tag: "no price", plans: [testCase.unpriced], period: "month_price", total: "₽0" }
        ]
    }
    function test_firstPlanIsChosenWithItsFirstPeriod(data) {
        const made = makePage(data.plans)
        verify(item(made.page, "planCard0").selected)
        if (data.plans.length > 1)
            verify(!item(made.page, "planCard1").selected)
        compare(made.page.periodKey, data.period)
        compare(item(made.page, "plansTotal").text, data.total)
    }

    function test_periodTable_data() {
        return [
            { tag: "both periods", plans: [testCase.pro], taps: [], keys: ["month_price", "onetime_price"],
              period: "month_price", total: "₽2990" },
            { tag: "choose one-time", plans: [testCase.pro], taps: ["periodOption_onetime_price"],
              keys: ["month_price", "onetime_price"], period: "onetime_price", total: "₽999" },
            // The card shows the monthly ₽0 while the total is the one-time price.
            { tag: "plan sold once only", plans: [testCase.basic, testCase.onceOnly], taps: ["planCard1"],
              keys: ["onetime_price"], period: "onetime_price", total: "₽500", card: 1, cardPrice: "₽0" },
            { tag: "another plan keeps a period it has", plans: [testCase.pro, testCase.basic],
              taps: ["planCard1"], keys: ["month_price"], period: "month_price", total: "₽1990" },
            { tag: "one-time kept for a plan that has it", plans: [testCase.pro, testCase.onceOnly],
              taps: ["periodOption_onetime_price", "planCard1"], keys: ["onetime_price"], period: "onetime_price",
              total: "₽500" },
            { tag: "a plan with neither price", plans: [testCase.pro, testCase.unpriced],
              taps: ["periodOption_onetime_price", "planCard1"], keys: [], period: "month_price", total: "₽0" }
        ]
    }
    function test_periodTable(data) {
        const made = makePage(data.plans)
        for (const name of data.taps)
            tapInContent(made.page, name + "Area")
        compare(optionKeys(made.page), data.keys)
        compare(made.page.periodKey, data.period)
        compare(item(made.page, "plansTotal").text, data.total)
        if (data.keys.length > 0)
            verify(item(made.page, "periodOption_" + data.period).marked)
        if (data.card !== undefined) {
            const card = item(made.page, "planCard" + data.card)
            compare(findChild(card, "planPrice").text, data.cardPrice)
            compare(findChild(card, "planPerMonth").text, "/month")
        }
    }

    function test_badges_data() {
        return [
            { tag: "one plan", plans: [testCase.basic], badges: ["Popular"] },
            { tag: "two plans", plans: [testCase.basic, testCase.pro], badges: ["Popular", "Best Value"] },
            { tag: "three plans", plans: [testCase.basic, testCase.pro, testCase.onceOnly],
              badges: ["Popular", "", "Best Value"] }
        ]
    }
    function test_badges(data) {
        const made = makePage(data.plans)
        for (let i = 0; i < data.badges.length; ++i) {
            const badge = findChild(item(made.page, "planCard" + i), "planBadge")
            compare(badge.visible, data.badges[i] !== "", "card " + i)
            if (data.badges[i] !== "")
                compare(findChild(badge, "planBadgeText").text, data.badges[i])
        }
    }

    function test_planCardFacts() {
        const made = makePage([testCase.basic, testCase.pro])
        const basic = item(made.page, "planCard0")
        compare(findChild(basic, "planName").text, "Basic")
        compare(findChild(basic, "planAllowance").text, "100 GB")
        compare(findChild(basic, "planSpeed").text, "No speed limit")
        compare(findChild(basic, "planSpeed").color, Theme.brand.success)
        compare(findChild(basic, "planPrice").text, "₽1990")
        verify(!findChild(basic, "planDescription").visible)
        const pro = item(made.page, "planCard1")
        compare(findChild(pro, "planSpeed").text, "300 Mbps")
        verify(findChild(pro, "planDescription").visible)
    }

    // ---------------------------------------------------------------- checkout

    function test_checkoutPayload_data() {
        return [
            { tag: "no coupon", coupon: "", sent: [{ planId: 2, period: "month_price", couponCode: null }] },
            { tag: "blanks are sent as typed", coupon: "  ",
              sent: [{ planId: 2, period: "month_price", couponCode: "  " }] },
            { tag: "a code", coupon: "X1", sent: [{ planId: 2, period: "month_price", couponCode: "X1" }] },
            { tag: "a plan without an id", plans: [testCase.noId], coupon: "", sent: [] }
        ]
    }
    function test_checkoutPayload(data) {
        const made = makePage(data.plans === undefined ? [testCase.pro] : data.plans)
        item(made.page, "plansCouponInput").text = data.coupon
        tap(made.page, "plansCheckoutArea")
        compare(made.orders.events.map(e => ({ planId: e.planId, period: e.period, couponCode: e.couponCode })),
                data.sent)
        compare(made.orders.names(), data.sent.map(() => "createOrder"))
    }

    function test_checkoutIsBusyWhileTheOrderIsCreated() {
        const made = makePage([testCase.pro])
        made.orders.setState("OrderCreating")
        verify(item(made.page, "plansCheckoutSpinner").visible)
        tap(made.page, "plansCheckout")
        compare(made.orders.names(), [])
        made.orders.setState("OrderError", { message: "errorNetwork" })
        verify(!item(made.page, "plansCheckoutSpinner").visible)
        tap(made.page, "plansCheckoutArea")
        compare(made.orders.names(), ["createOrder"])
    }

    function test_createdOrderClosesTheScreen() {
        const made = makePage([testCase.pro])
        made.orders.setState("OrderCreated", { tradeNo: "T1" })
        compare(snackSpy.count, 1)
        compare(snackSpy.signalArguments[0][0], "Order created successfully")
        compare(snackSpy.signalArguments[0][1], Theme.brand.success)
        compare(made.router.calls, ["pop"])
    }

    function test_orderErrorRouting_data() {
        return [
            { tag: "order error key", message: "errorOrderNotFound", dialog: true },
            { tag: "unpaid, in Chinese", message: "您有未付款的订单", dialog: true },
            { tag: "activating", message: "订单开通中", dialog: true },
            { tag: "pending, in English", message: "You have a pending order", dialog: true },
            { tag: "another error key", message: "errorPlanNotFound", dialog: false },
            { tag: "Pending is case-sensitive", message: "Pending", dialog: false }
        ]
    }
    function test_orderErrorRouting(data) {
        const made = makePage([testCase.pro])
        made.orders.setState("OrderError", { message: data.message })
        const dialog = item(made.page, "pendingOrderDialog")
        compare(dialog.opened || dialog.visible, data.dialog)
        if (data.dialog) {
            compare(snackSpy.count, 0)
            compare(item(dialog.contentItem, "pendingOrderDialogTitle").text, "Pending Order")
            dialog.close()
        } else {
            compare(snackSpy.count, 1)
            compare(snackSpy.signalArguments[0][0], L10n.error(data.message))
            compare(snackSpy.signalArguments[0][1], Theme.brand.error)
        }
        compare(made.router.calls, [])
    }

    function test_pendingDialogButtons() {
        const made = makePage([testCase.pro])
        const dialog = item(made.page, "pendingOrderDialog")
        made.orders.setState("OrderError", { message: "errorOrderNotFound" })
        tryVerify(() => dialog.opened)
        mouseClick(item(dialog.contentItem, "pendingOrderDialogDismiss"))
        tryVerify(() => !dialog.visible)
        compare(made.router.calls, [])
        made.orders.setState("OrderCreating")
        made.orders.setState("OrderError", { message: "errorOrderNotFound" })
        tryVerify(() => dialog.opened)
        mouseClick(item(dialog.contentItem, "pendingOrderDialogConfirm"))
        tryVerify(() => !dialog.visible)
        compare(made.router.calls, ["push /orders"])
    }

    // ---------------------------------------------------------------- current plan

    readonly property var fullRecord: ({
        plan_id: 2, expired_at: 1893456000, u: 1073741824, d: 3221225472, transfer_enable: 5368709120,
        reset_day: 12, plan: { id: 2, name: "Pro", speed_limit: 300, content: "<p>Fast lanes</p>" }
    })

    function test_currentPlanBox_data() {
        const full = testCase.fullRecord
        const expired = Object.assign({}, full, { expired_at: 1700000000, reset_day: undefined })
        const spent = Object.assign({}, full, { expired_at: 0, u: 5368709120, d: 1073741824,
                                                plan: { id: 2, name: "Pro" } })
        return [
            { tag: "not loaded", record: undefined, shown: false },
            { tag: "no subscription", record: null, shown: false },
            { tag: "a record without a plan", record: { plan_id: 2, transfer_enable: 1024 }, shown: false },
            { tag: "active", record: full, shown: true, badge: "Current Plan", expiry: "Expires: 2030-01-01",
              speed: "Speed limit: 300 Mbps", reset: "Reset Date: Day 12", usage: "4.00 GB / 5.00 GB",
              remaining: "Remaining: 1.00 GB", bar: Theme.brand.warning, details: true },
            { tag: "expired", record: expired, shown: true, badge: "No active subscription",
              expiry: "Expires: 2023-11-14", reset: "" },
            { tag: "used up, no expiry", record: spent, shown: true, expiry: "Expires: --",
              speed: "Speed limit: No speed limit", remaining: "Remaining: 0 B", bar: Theme.brand.error,
              details: false }
        ]
    }
    function test_currentPlanBox(data) {
        const made = makePage([testCase.basic], data.record)
        const box = item(made.page, "plansCurrentPlan")
        compare(box.visible, data.shown)
        if (!data.shown)
            return
        const text = name => findChild(box, name).text
        if (data.badge !== undefined)
            compare(text("currentPlanBadgeText"), data.badge)
        if (data.expiry !== undefined)
            compare(findChild(box, "currentPlanExpiry").children[1].text, data.expiry)
        if (data.speed !== undefined)
            compare(findChild(box, "currentPlanSpeed").children[1].text, data.speed)
        if (data.reset !== undefined) {
            compare(findChild(box, "currentPlanReset").visible, data.reset !== "")
            if (data.reset !== "")
                compare(findChild(box, "currentPlanReset").children[1].text, data.reset)
        }
        if (data.usage !== undefined)
            compare(text("currentPlanUsage"), data.usage)
        if (data.remaining !== undefined)
            compare(text("currentPlanRemaining"), data.remaining)
        if (data.bar !== undefined) {
            compare(findChild(box, "currentPlanBar").color, data.bar)
            verify(Qt.colorEqual(findChild(box, "currentPlanTrack").color,
                                 Theme.data.progressIndicator.linearTrackColor),
                   "usage track " + findChild(box, "currentPlanTrack").color)
        }
        if (data.details !== undefined)
            compare(findChild(box, "currentPlanDetails").visible, data.details)
    }

    function test_currentPlanFollowsTheAccount() {
        const made = makePage([testCase.basic], testCase.fullRecord)
        const box = item(made.page, "plansCurrentPlan")
        const expiry = () => findChild(box, "currentPlanExpiry").children[1].text
        compare(expiry(), "Expires: 2030-01-01")
        made.user.setState("UserLoaded", { subscribeInfo: Object.assign({}, testCase.fullRecord,
                                                                         { expired_at: 1924992000 }) })
        compare(expiry(), "Expires: 2031-01-01")
        made.user.setState("UserLoading")
        verify(!box.visible)
    }

    function test_textsFollowTheLanguage() {
        const made = makePage([testCase.basic], testCase.fullRecord)
        Localization.language = "zh_TW"
        const box = item(made.page, "plansCurrentPlan")
        compare(findChild(box, "currentPlanReset").children[1].text, "重置日期: 第 12 天")
        compare(findChild(item(made.page, "planCard0"), "planSpeed").text, "不限速")
        compare(findChild(item(made.page, "periodOption_month_price"), "periodLabel").text, "月付")
        Localization.language = "ru"
        compare(findChild(item(made.page, "planCard0"), "planPerMonth").text, "/месяц")
        compare(findChild(box, "currentPlanBadgeText").text, "Текущий план")
    }
}
