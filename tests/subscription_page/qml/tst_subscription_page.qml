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
    SignalSpy {
        id: openedSpy
        target: LinkOpener
        signalName: "opened"
    }

    function init() {
        Localization.language = "en"
        openedSpy.clear()
    }

    // A page over fake holders; `fields` go to the subscription double.
    function makePage(fields, subscribeInfo) {
        const subscription = createTemporaryObject(subscriptionComponent, testCase)
        subscription.setState(fields)
        const user = createTemporaryObject(userComponent, testCase)
        user.setState("UserLoaded", { subscribeInfo: subscribeInfo === undefined ? null : subscribeInfo })
        const router = createTemporaryObject(routerComponent, testCase)
        const page = createTemporaryObject(pageComponent, testCase,
                                           { subscriptionHolder: subscription, userHolder: user, router: router })
        verify(page)
        waitForRendering(page)
        return { page: page, subscription: subscription, user: user, router: router }
    }

    function item(page, name) {
        const found = findChild(page, name)
        verify(found, "no item " + name)
        return found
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
}
