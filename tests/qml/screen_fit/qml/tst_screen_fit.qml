import QtQuick
import QtTest
import Palvenor
import PalvenorTest
import ScreenFit

// Every route, the tab pages inside the shell, and the main sheets and
// dialogs, at the window's minimum size (400 by 480, PalvenorWindow) in the
// three languages, over fake holders with typical data. A text may not be
// elided, cut by an item that clips it, run past the window's edge where no
// scrolling view can bring it in, or be broken inside a word, nor may a
// field's hint be taller than the field, unless its screen lets it elide
// (node and server names, ticket subjects, plan names on cards, notice and
// article titles, the account's e-mail, the Zentar toggle labels); no field
// or tap target may lie out of sight that way either. Besides:
// tab pages stop at the tab bar as drawn, home fits without scrolling, the
// probe tooltip covers no row, and dialogs stand in the window's middle.
TestCase {
    id: testCase
    name: "ScreenFit"
    when: windowShown
    visible: true
    width: 400
    height: 480

    // Texts that may be cut with an ellipsis, by objectName.
    readonly property var mayElide: [
        "homeServerName", "nodeTitle", "serverName", "ticketSubject", "ticketSheetTitle", "currentPlanName",
        "orderPlanName", "noticeTitle", "articleTitle", "zentarToggleCardLabel", "zentarAccountEmail"
    ]

    readonly property var servers: [
        { id: 1, name: "Tokyo 01", type: "vless", rate: "1", latency: 42, is_favorite: true },
        { id: 2, name: "Germany Frankfurt Premium Streaming Node", type: "trojan", rate: "1.5", latency: 128,
          is_favorite: false },
        { id: 3, name: "Paris", type: "vmess", latency: -1, is_favorite: false },
        { id: 4, name: "Singapore", type: "hysteria2", rate: "2", latency: 310, is_favorite: true },
        { id: 5, name: "New York", type: "shadowsocks", is_favorite: false },
        { id: 6, name: "Россия Москва", type: "vless", latency: 87, is_favorite: false }
    ]
    readonly property var subscription: ({
        plan_id: 2, plan: { id: 2, name: "Professional" }, expired_at: 4102444800, reset_day: 15,
        u: 3221225472, d: 5368709120, transfer_enable: 107374182400
    })
    readonly property var plans: [
        { id: 1, name: "Basic", month_price: 199000, onetime_price: 0, transfer_enable: 100,
          content: "<p>All nodes, two devices.</p><ul><li>Streaming</li><li>Support by e-mail</li></ul>" },
        { id: 2, name: "Professional", month_price: 2990000, onetime_price: 999900, transfer_enable: 500,
          speed_limit: 300, content: "Plain description without markup." },
        { id: 3, name: "Lifetime", month_price: 0, onetime_price: 1999900, transfer_enable: 2000 }
    ]
    readonly property var orders: [
        { trade_no: "2024000000003", status: 0, total_amount: 999900, period: "onetime_price",
          created_at: 1735732800, plan: { id: 3, name: "Lifetime" } },
        { trade_no: "202402150002", status: 2, total_amount: 59900, period: "month_price", created_at: 1735000000,
          plan: { id: 2, name: "Professional" } },
        { trade_no: "202401150001", status: 1, total_amount: 59900, period: "month_price", created_at: 1732000000,
          plan: { id: 2, name: "Professional" } },
        { trade_no: "202312010007", status: 3, total_amount: 29900, created_at: 1701400000 }
    ]
    readonly property var methods: [
        { id: 1, name: "Bank card", payment: "StripeCheckout", handling_fee_percent: 2.5 },
        { id: 2, payment: "CoinPayments", handling_fee_percent: 1.5 },
        { id: 3, name: "Account balance", payment: "balance" }
    ]
    readonly property var tickets: [
        { id: 12, subject: "Slow speed in the evening on every node", level: 1, status: 0, reply_status: 1 },
        { id: 11, subject: "Payment went through but the plan did not renew", level: 2, status: 0,
          reply_status: 0 },
        { id: 9, level: 0, status: 1, reply_status: 0 },
        { id: 7, subject: "Which node for streaming?", level: 5, status: 1, reply_status: 0 }
    ]

    Component { id: authComponent; FakeAuthBloc {} }
    Component { id: userComponent; FakeUserBloc {} }
    Component { id: nodeComponent; FakeNodeBloc {} }
    Component { id: vpnComponent; FakeVpnBloc {} }
    Component { id: localeComponent; FakeLocaleBloc {} }
    Component { id: themeComponent; FakeThemeBloc {} }
    Component { id: subscriptionComponent; FakeSubscriptionBloc {} }
    Component { id: orderComponent; FakeOrderBloc {} }
    Component { id: planComponent; FakePlanListBloc {} }
    Component { id: ticketComponent; FakeTicketBloc {} }
    Component { id: inviteComponent; FakeInviteBloc {} }

    // Every app-wide and page-owned holder a screen can take, each showing
    // typical data.
    function makeHolders(language) {
        const h = {}
        h.authHolder = createTemporaryObject(authComponent, testCase)
        h.userHolder = createTemporaryObject(userComponent, testCase)
        h.userHolder.setState("UserLoaded", {
            user: { email: "alexandra.petrova@example.com", plan_id: 2, balance: 1250, commission_balance: 3400 },
            subscribeInfo: subscription
        })
        h.nodeHolder = createTemporaryObject(nodeComponent, testCase)
        h.nodeHolder.setState("NodeLoaded", { servers: servers, selectedServer: servers[1], isPinging: false })
        h.vpnHolder = createTemporaryObject(vpnComponent, testCase)
        h.vpnHolder.setState("VpnState", { status: VpnBloc.Connected, server: servers[1], connectionTime: 3725,
                                           uploadSpeed: 184320, downloadSpeed: 3565158 })
        h.localeHolder = createTemporaryObject(localeComponent, testCase)
        h.localeHolder.setState("LocaleState", { locale: language, isLoaded: true })
        h.themeHolder = createTemporaryObject(themeComponent, testCase)
        h.themeHolder.setState("ThemeState", { themeMode: 2 })
        h.subscriptionHolder = createTemporaryObject(subscriptionComponent, testCase)
        h.subscriptionHolder.setState({
            status: "loaded", plans: plans, selectedPlan: plans[0], selectedCycle: "monthly",
            notices: [
                { id: 1, title: "Scheduled maintenance on Saturday night", created_at: 1735689600,
                  content: "<p>The <b>Tokyo</b> nodes restart between 02:00 and 03:00.</p>" },
                { id: 2, title: "New nodes", created_at: 1735000000, content: "Frankfurt and Paris are online." }
            ],
            knowledge: [
                { category: "Getting started", articles: [
                    { id: 1, title: "Install the app on every device you use", body: "<p>Download, sign in.</p>" },
                    { id: 2, title: "Choose a node" } ] },
                { category: "Billing", articles: [ { id: 3, title: "How do I pay?", body: "Plain answer." } ] }
            ]
        })
        h.orderHolder = createTemporaryObject(orderComponent, testCase)
        h.orderHolder.setState("OrderListLoaded", { hasMore: true, orders: orders })
        h.planHolder = createTemporaryObject(planComponent, testCase)
        h.planHolder.setState("PlanListLoaded", { plans: plans })
        h.ticketHolder = createTemporaryObject(ticketComponent, testCase)
        h.ticketHolder.setState("TicketListLoaded", { tickets: tickets })
        h.inviteHolder = createTemporaryObject(inviteComponent, testCase)
        h.inviteHolder.setState("InviteLoaded", { invite: {
            codes: [{ code: "PALV3N", created_at: 1735689600 }],
            stat: { commission_pending_balance: 1250, commission_balance: 3400, registered_count: 3,
                    commission_rate: 10 } } })
        return h
    }

    function give(page, h) {
        for (const name in h) {
            if (name in page)
                page[name] = h[name]
        }
    }

    // The screens: a location (the router's entry the page gets), the page
    // when it is not the route's own, a tab of the Subscribe page, and what
    // to open on top (a function of the page and the holders returning the
    // popup, or nothing).
    readonly property var screens: [
        { tag: "splash", location: "/splash" },
        { tag: "onboarding", location: "/onboarding" },
        { tag: "sign-in", location: "/login" },
        { tag: "registration", location: "/register" },
        { tag: "scan", location: "/qr-import" },
        { tag: "link import", location: "/url-import" },
        { tag: "home", location: "/main/home" },
        { tag: "nodes", location: "/main/nodes" },
        { tag: "subscribe plans", location: "/main/subscription", tab: 0 },
        { tag: "subscribe orders", location: "/main/subscription", tab: 1 },
        { tag: "subscribe announcements", location: "/main/subscription", tab: 2 },
        { tag: "subscribe payment sheet", location: "/main/subscription", tab: 0, open: "paymentSheet" },
        { tag: "subscribe order payment sheet", location: "/main/subscription", tab: 1, open: "orderPaySheet" },
        { tag: "subscribe cancel dialog", location: "/main/subscription", tab: 1, open: "orderCancel" },
        { tag: "subscribe article", location: "/main/subscription", tab: 2, open: "article" },
        { tag: "settings tab", location: "/main/settings" },
        { tag: "servers", location: "/main/servers" },
        { tag: "account", location: "/main/account" },
        { tag: "account proxy sheet", location: "/main/account", open: "accountProxySheet" },
        { tag: "account language sheet", location: "/main/account", open: "accountLanguageSheet" },
        { tag: "account logout dialog", location: "/main/account", open: "accountLogout" },
        { tag: "settings", location: "/settings" },
        { tag: "settings proxy sheet", location: "/settings", open: "proxySheet" },
        { tag: "settings language sheet", location: "/settings", open: "languageSheet" },
        { tag: "settings logout dialog", location: "/settings", open: "logoutDialog" },
        { tag: "reset email", location: "/forgot-password", open: "resetStep0" },
        { tag: "reset code", location: "/forgot-password", open: "resetStep1" },
        { tag: "reset password", location: "/forgot-password", open: "resetStep2" },
        { tag: "plans", location: "/plans" },
        { tag: "plans pending dialog", location: "/plans", open: "pendingDialog" },
        { tag: "orders", location: "/orders" },
        { tag: "orders cancel dialog", location: "/orders", open: "historyCancel" },
        { tag: "orders method sheet", location: "/orders", open: "historyMethods" },
        { tag: "invite", location: "/invite" },
        { tag: "support", location: "/support" },
        { tag: "support new ticket", location: "/support?action=new", open: "newTicket" },
        { tag: "support conversation", location: "/support", open: "conversation" },
        { tag: "profile", location: "/profile" },
        { tag: "about", location: "/about" },
        { tag: "zentar about", location: "/about", page: "qrc:/Palvenor/zentar/pages/ZentarAboutPage.qml" },
        { tag: "privacy policy", location: "/privacy-policy" },
        { tag: "terms of service", location: "/terms-of-service" },
        { tag: "not found", location: "/nowhere" }
    ]
    readonly property var languages: ["ru", "en", "zh_TW"]

    // ------------------------------------------------------------ opening

    // The page of `screen` over the holders `h`; for a tab, the shell with
    // the tab page in it. Returns { page, content } (content: the tab page
    // or the page itself).
    function openScreen(screen, h) {
        AppRouter.go(screen.location)
        const entry = AppRouter.currentPage
        const component = Qt.createComponent(screen.page || entry.page)
        compare(component.status, Component.Ready, component.errorString())
        const page = createTemporaryObject(component, testCase, {
            routerPage: entry, width: testCase.width, height: testCase.height
        })
        verify(page !== null, screen.tag)
        give(page, h)
        let content = page
        if (entry.isShell) {
            tryVerify(() => page.tabPageItem !== null, 3000, "no tab page in " + screen.tag)
            content = page.tabPageItem
            give(content, h)
            if (screen.tab !== undefined)
                content.currentTab = screen.tab
        }
        waitForRendering(content)
        return { page: page, content: content }
    }

    function named(from, name) {
        let found = null
        tryVerify(() => (found = findChild(from, name)) !== null, 3000, "no item " + name)
        return found
    }

    // Opens what a screen asks for on top; the popup, or null.
    function openExtra(screen, opened, h) {
        const content = opened.content
        switch (screen.open) {
        case "paymentSheet": {
            const tab = named(content, "subscriptionPlansTab")
            tab.openSheet(h.subscriptionHolder.plans.planAt(0))
            h.orderHolder.setState("PaymentMethodsLoaded", { tradeNo: "", methods: methods })
            return named(content, "paymentSheet")
        }
        case "orderPaySheet": {
            const tab = named(content, "subscriptionOrdersTab")
            tab.pay(h.orderHolder.orders.orderAt(0))
            h.orderHolder.setState("PaymentMethodsLoaded", { tradeNo: orders[0].trade_no, methods: methods })
            return named(content, "orderPaymentSheet")
        }
        case "orderCancel": {
            const tab = named(content, "subscriptionOrdersTab")
            tab.askToCancel(h.orderHolder.orders.orderAt(0))
            return named(content, "cancelDialog")
        }
        case "article": {
            const tab = named(content, "subscriptionAnnouncementsTab")
            tab.openArticle(h.subscriptionHolder.knowledge.categoryAt(0).articleAt(0))
            return named(content, "articleSheet")
        }
        case "accountProxySheet":
            content.showProxyModeSheet()
            return named(content, "zentarProxyModeSheet")
        case "accountLanguageSheet":
            content.showLanguageSheet()
            return named(content, "zentarLanguageSheet")
        case "accountLogout":
            content.showLogoutDialog()
            return named(content, "zentarLogoutDialog")
        case "proxySheet":
            content.openProxyModeSheet()
            return named(content, "proxyModeSheet")
        case "languageSheet":
            content.openLanguageSheet()
            return named(content, "languageSheet")
        case "logoutDialog": {
            const dialog = named(content, "settingsLogoutDialog")
            dialog.open()
            return dialog
        }
        case "resetStep0":
        case "resetStep1":
        case "resetStep2":
            content.step = Number(screen.open.slice(-1))
            return null
        case "pendingDialog": {
            h.orderHolder.setState("OrderError", { message: "You have a pending order" })
            return named(content, "pendingOrderDialog")
        }
        case "historyCancel":
            content.askToCancel(h.orderHolder.orders.orderAt(0))
            return named(content, "cancelOrderDialog")
        case "historyMethods":
            content.pay(h.orderHolder.orders.orderAt(0))
            h.orderHolder.setState("PaymentMethodsLoaded", { tradeNo: orders[0].trade_no, methods: methods })
            return named(content, "orderMethodSheet")
        case "newTicket":
            tryVerify(() => content.createForm !== null, 3000, "the new-ticket form did not open")
            return content.createForm
        case "conversation": {
            content.openConversation(h.ticketHolder.tickets.ticketAt(0))
            h.ticketHolder.answerDetail({
                id: 12, subject: tickets[0].subject, level: 1, status: 0, reply_status: 1, message: [
                    { message: "Speeds drop to almost nothing after 20:00 on every node I try.", is_me: true },
                    { message: "Thanks for writing. Please try another node and tell us the result.",
                      is_me: false } ] })
            tryVerify(() => content.conversationSheet !== null, 3000, "the conversation did not open")
            return content.conversationSheet
        }
        }
        return null
    }

    // ------------------------------------------------------------ looking

    function isText(item) {
        return item.truncated !== undefined && item.elide !== undefined && item.lineCount !== undefined
    }

    function isFlickable(item) {
        return item.contentItem !== undefined && item.originY !== undefined && item.contentHeight !== undefined
    }

    function sceneRect(item, x, y, w, h) {
        const p = item.mapToItem(null, x, y)
        return { x: p.x, y: p.y, w: w, h: h }
    }

    // Where what lies under an item may show, in scene coordinates, with
    // what a piece outside it suffers ("runs past the window").
    function bounds(x, y, w, h, cut) {
        return { x: x, y: y, w: Math.max(0, w), h: Math.max(0, h), cut: cut }
    }

    // The window: nothing past its edges is ever seen.
    function windowBounds() {
        const root = testCase.Window.window.contentItem
        return bounds(0, 0, root.width, root.height, "runs past the window's edge")
    }

    // An item that clips: its own box.
    function clipBounds(item) {
        const r = sceneRect(item, 0, 0, item.width, item.height)
        return bounds(r.x, r.y, r.w, r.h, "is clipped by " + describe(item))
    }

    // How far a view can move its content from where it stands, each way.
    function scrollRoom(view) {
        if (!view.interactive)
            return { up: 0, down: 0, left: 0, right: 0 }
        const vertical = view.flickableDirection !== Flickable.HorizontalFlick
        const horizontal = view.flickableDirection !== Flickable.VerticalFlick
        const leftEnd = view.originX - (view.leftMargin || 0)
        const rightEnd = view.originX + Math.max(view.contentWidth, view.width) + (view.rightMargin || 0) - view.width
        return {
            up: vertical ? Math.max(0, view.contentY - scrollTop(view)) : 0,
            down: vertical ? Math.max(0, scrollEnd(view) - view.contentY) : 0,
            left: horizontal ? Math.max(0, view.contentX - leftEnd) : 0,
            right: horizontal ? Math.max(0, rightEnd - view.contentX) : 0
        }
    }

    // What a scrolling view can bring into sight: the part of it that shows
    // (within `around`, and within its own box when it clips), stretched by
    // how far its content can move each way. A view that shows nothing
    // brings nothing into sight.
    function reachBounds(view, around) {
        const shown = around.concat(view.clip ? [clipBounds(view)] : [])
        let left = -Infinity, top = -Infinity, right = Infinity, bottom = Infinity
        for (const b of shown) {
            left = Math.max(left, b.x)
            top = Math.max(top, b.y)
            right = Math.min(right, b.x + b.w)
            bottom = Math.min(bottom, b.y + b.h)
        }
        const cut = "lies where " + describe(view) + " cannot scroll it into the window"
        if (right - left < 1 || bottom - top < 1)
            return bounds(left, top, 0, 0, cut)
        const room = scrollRoom(view)
        return bounds(left - room.left, top - room.up, right - left + room.left + room.right,
                      bottom - top + room.up + room.down, cut)
    }

    // The first of `within` that `box` ({ x, y, w, h }) does not lie in
    // (give or take a pixel), or null.
    function escaped(box, within) {
        for (const b of within) {
            if (box.x < b.x - 1 || box.y < b.y - 1 || box.x + box.w > b.x + b.w + 1 || box.y + box.h > b.y + b.h + 1)
                return b
        }
        return null
    }

    // Where a text's glyphs are, in scene coordinates.
    function glyphRect(text) {
        const w = text.contentWidth
        const h = text.contentHeight
        const hAlign = text.effectiveHorizontalAlignment
        const dx = hAlign === Text.AlignRight ? text.width - w
                 : hAlign === Text.AlignHCenter ? (text.width - w) / 2 : 0
        const dy = text.verticalAlignment === Text.AlignBottom ? text.height - h
                 : text.verticalAlignment === Text.AlignVCenter ? (text.height - h) / 2 : 0
        return sceneRect(text, dx, dy, w, h)
    }

    function describe(item) {
        const names = []
        for (let it = item; it && names.length < 3; it = it.parent) {
            if (it.objectName)
                names.push(it.objectName)
        }
        return names.length > 0 ? names.join(" in ") : "an unnamed item"
    }

    function quoted(text) {
        const s = String(text.text).replace(/\n/g, " ")
        return "\"" + (s.length > 48 ? s.slice(0, 47) + "…" : s) + "\""
    }

    // A word of the text wider than the text's box, which a wrapping text
    // breaks where it must; "" when every word fits. Words of Chinese
    // characters break anywhere by their nature.
    function brokenWord(text) {
        wordMetrics.font = text.font
        wordMetrics.font.pixelSize = text.fontInfo.pixelSize
        for (const word of String(text.text).split(/\s+/)) {
            if (word === "" || /[\u2e80-\u9fff\uf900-\ufaff\uff00-\uffef]/.test(word))
                continue
            wordMetrics.text = word
            if (wordMetrics.advanceWidth + word.length * text.font.letterSpacing > text.width + 1)
                return word
        }
        return ""
    }

    TextMetrics {
        id: wordMetrics
    }

    function checkText(text, clips, faults) {
        if (text.text === "" || mayElide.indexOf(text.objectName) >= 0)
            return
        const what = quoted(text) + " (" + describe(text) + ")"
        if (text.truncated) {
            faults.push(what + " is elided: " + Math.round(text.width) + "x" + Math.round(text.height)
                        + " for " + Math.round(text.implicitWidth) + "x" + Math.round(text.implicitHeight))
            return
        }
        const g = glyphRect(text)
        const cut = escaped(g, clips)
        if (cut !== null) {
            faults.push(what + " " + cut.cut + " (glyphs at " + [g.x, g.y, g.w, g.h].map(Math.round) + ")")
            return
        }
        if ((text.wrapMode === Text.Wrap || text.wrapMode === Text.WrapAnywhere) && text.lineCount > 1) {
            const broken = brokenWord(text)
            if (broken !== "") {
                faults.push(what + " breaks inside the word \"" + broken + "\"")
                return
            }
        }
        const field = text.parent
        if (field && field.placeholderText !== undefined && field.placeholderText === text.text
                && text.contentHeight > field.height + 1) {
            faults.push(what + " is a hint " + Math.round(text.contentHeight) + " high in a field "
                        + Math.round(field.height) + " high")
        }
    }

    // Something that takes input: a field, a mouse area, a button, an
    // item with a tap handler.
    function isControl(item) {
        if (isInput(item) || isPressable(item) || item.autoExclusive !== undefined)
            return true
        const handlers = item.resources || []
        for (let i = 0; i < handlers.length; ++i) {
            if (handlers[i].gesturePolicy !== undefined && handlers[i].tapCount !== undefined)
                return true
        }
        return false
    }

    // `clips`: where what lies under `item` can be seen (the window, the
    // items that clip it, the reach of the views that scroll it).
    function walk(item, clips, faults) {
        if (!item.visible || item.opacity <= 0)
            return
        if (isText(item))
            checkText(item, item.clip ? clips.concat([clipBounds(item)]) : clips, faults)
        if (isControl(item)) {
            const box = sceneRect(item, 0, 0, item.width, item.height)
            const cut = escaped(box, clips)
            if (cut !== null)
                faults.push(describe(item) + " " + cut.cut + " (at "
                            + [box.x, box.y, box.w, box.h].map(Math.round) + ")")
        }
        // What scrolls answers to the view's reach, not to where it stands.
        let inner = clips
        if (isFlickable(item))
            inner = [reachBounds(item, clips)]
        else if (item.clip && !isText(item))
            inner = clips.concat([clipBounds(item)])
        for (let i = 0; i < item.children.length; ++i)
            walk(item.children[i], inner, faults)
    }

    // Every fault of the texts and controls on screen: the window's content,
    // dialogs and sheets included.
    function textFaults() {
        const faults = []
        walk(testCase.Window.window.contentItem, [windowBounds()], faults)
        return faults
    }

    function shoot(name) {
        if (FitShots.folder === "")
            return
        const file = FitShots.folder + "/" + name.replace(/ /g, "-") + ".png"
        grabImage(testCase.Window.window.contentItem).save(file)
    }

    // ------------------------------------------------------------ tests

    function test_everyTextFits_data() {
        const rows = []
        for (const screen of screens) {
            for (const language of languages)
                rows.push({ tag: screen.tag + " " + language, screen: screen, language: language })
        }
        return rows
    }

    function test_everyTextFits(data) {
        Localization.language = data.language
        const h = makeHolders(data.language)
        const opened = openScreen(data.screen, h)
        // Snack bars stand above the tab bar while the shell shows, at the
        // window's bottom otherwise.
        compare(Snacks.bottomInset, opened.page !== opened.content ? named(opened.page, "bottomNav").height : 0)
        const popup = openExtra(data.screen, opened, h)
        if (popup !== null)
            tryCompare(popup, "opened", true, 3000, data.screen.tag + ": did not open")
        // Loaders, list rows and layouts settle.
        wait(100)
        shoot(data.tag)
        const shown = windowBounds()
        compare(Qt.size(shown.w, shown.h), Qt.size(width, height), "the window is not at the minimum size")
        const faults = textFaults()
        if (popup !== null)
            popup.close()
        for (const fault of faults)
            console.warn(data.tag + ": " + fault)
        verify(faults.length === 0, data.tag + " at " + width + "x" + height + ", " + faults.length
               + " texts or controls cut:\n  " + faults.slice(0, 4).join("\n  "))
    }

    // The check itself, on small scenes of the window's size: what lies past
    // the window's edge is found unless a view can scroll it into sight.
    Component {
        id: edgeScene
        Item {
            id: scene
            property string kind
            width: testCase.width
            height: testCase.height
            Text {
                visible: scene.kind === "text past the right edge"
                x: scene.width - 20
                text: "Импорт по ссылке"
            }
            MouseArea {
                visible: scene.kind === "tap target past the bottom"
                y: scene.height - 10
                width: 40
                height: 30
            }
            Flickable {
                visible: scene.kind.startsWith("scroller")
                width: scene.width
                // Standing past the window's foot, it cannot show its end.
                height: scene.kind === "scroller past the window" ? scene.height + 100 : scene.height
                clip: true
                interactive: scene.kind !== "scroller that does not scroll"
                contentHeight: Math.max(height, 1000)
                Text {
                    y: parent.height - 50
                    text: "Импорт по ссылке"
                }
            }
            ListView {
                visible: scene.kind === "pager"
                anchors.fill: parent
                clip: true
                orientation: ListView.Horizontal
                model: 3
                delegate: Text {
                    required property int index
                    width: scene.width
                    text: "Страница " + index
                }
            }
        }
    }

    function test_fitCheckSeesTheWindowEdge_data() {
        return [
            { tag: "text past the right edge", faults: 1 },
            { tag: "tap target past the bottom", faults: 1 },
            { tag: "scroller", faults: 0 },
            { tag: "scroller that does not scroll", faults: 1 },
            { tag: "scroller past the window", faults: 1 },
            { tag: "pager", faults: 0 }
        ]
    }

    function test_fitCheckSeesTheWindowEdge(data) {
        const scene = createTemporaryObject(edgeScene, testCase, { kind: data.tag })
        waitForRendering(scene)
        const faults = textFaults()
        compare(faults.length, data.faults, faults.join("; "))
    }

    // The tab pages stop at the tab bar, as drawn: a line just inside the
    // bar's top and bottom edges, where it shows nothing of its own, is the
    // bar's colour from edge to edge.
    function test_tabPagesStopAtTheTabBar_data() {
        return [
            { tag: "subscribe", location: "/main/subscription" },
            { tag: "settings", location: "/main/settings" },
            { tag: "servers", location: "/main/servers" },
            { tag: "account", location: "/main/account" },
            { tag: "home", location: "/main/home" }
        ]
    }

    function test_tabPagesStopAtTheTabBar(data) {
        Localization.language = "ru"
        const opened = openScreen(data, makeHolders("ru"))
        wait(300)
        const bar = named(opened.page, "bottomNav")
        const top = Math.round(bar.mapToItem(null, 0, 0).y)
        const image = grabImage(testCase.Window.window.contentItem)
        for (const y of [top + 4, top + bar.height - 3]) {
            for (let x = 0; x < width; x += 2) {
                verify(Qt.colorEqual(image.pixel(x, y), bar.color),
                       data.tag + ": the page shows through the tab bar at " + x + "," + y + ": " + image.pixel(x, y))
            }
        }
    }

    // At the window's minimum size the home screen shows everything down to
    // the speed cards' labels without scrolling.
    function test_homeFitsAtTheMinimumHeight_data() {
        return languages.map(language => ({ tag: language, language: language }))
    }

    function test_homeFitsAtTheMinimumHeight(data) {
        Localization.language = data.language
        const opened = openScreen({ tag: "home", location: "/main/home" }, makeHolders(data.language))
        const content = named(opened.content, "homeContent")
        verify(content.contentHeight <= content.height + 0.5,
               "the home screen scrolls: " + content.contentHeight + " in " + content.height)
        const bar = named(opened.page, "bottomNav")
        for (const name of ["homeUploadLabel", "homeDownloadLabel"]) {
            const label = named(opened.content, name)
            const bottom = label.mapToItem(null, 0, label.height).y
            verify(bottom <= bar.mapToItem(null, 0, 0).y, name + " ends at " + bottom + ", under the tab bar")
        }
    }

    function intersects(a, b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height
    }

    function sceneBox(item) {
        const p = item.mapToItem(null, 0, 0)
        return Qt.rect(p.x, p.y, item.width, item.height)
    }

    // The probe tooltip stands beside its button, in the window, over none
    // of the rows whose latency it explains.
    function test_probeTipCoversNoRow_data() {
        return languages.map(language => ({ tag: language, language: language }))
    }

    function test_probeTipCoversNoRow(data) {
        Localization.language = data.language
        const opened = openScreen({ tag: "nodes", location: "/main/nodes" }, makeHolders(data.language))
        const area = named(opened.content, "nodesProbeArea")
        mouseMove(area, area.width / 2, area.height / 2)
        const tip = named(opened.content, "nodesProbeTip")
        tryCompare(tip, "opened", true, 3000)
        const box = sceneBox(tip.contentItem.parent)
        verify(box.x >= 0 && box.y >= 0 && box.x + box.width <= width && box.y + box.height <= height,
               "the tooltip leaves the window: " + box)
        const list = named(opened.content, "nodesList")
        verify(!intersects(box, sceneBox(list)), "the tooltip lies over the node list: " + box)
        verify(!intersects(box, sceneBox(area)), "the tooltip covers its button: " + box)
        mouseMove(opened.content, 10, height - 10)
    }

    // Dialogs stand in the middle of the window.
    function test_dialogsAreCentred_data() {
        return [
            { tag: "subscribe cancel", screen: screens.find(s => s.tag === "subscribe cancel dialog") },
            { tag: "orders cancel", screen: screens.find(s => s.tag === "orders cancel dialog") },
            { tag: "pending order", screen: screens.find(s => s.tag === "plans pending dialog") },
            { tag: "settings logout", screen: screens.find(s => s.tag === "settings logout dialog") }
        ]
    }

    function test_dialogsAreCentred(data) {
        Localization.language = "en"
        const h = makeHolders("en")
        const opened = openScreen(data.screen, h)
        const dialog = openExtra(data.screen, opened, h)
        tryCompare(dialog, "opened", true, 3000)
        const box = sceneBox(dialog.background)
        fuzzyCompare(box.x + box.width / 2, width / 2, 1, "horizontal centre")
        fuzzyCompare(box.y + box.height / 2, height / 2, 1, "vertical centre")
        dialog.close()
    }

    // ------------------------------------------------- pinned over scrolling

    // A text field or editor.
    function isInput(item) {
        return item.cursorPosition !== undefined && item.selectByMouse !== undefined
    }

    // What takes taps: a mouse area.
    function isPressable(item) {
        return item.pressed !== undefined && item.acceptedButtons !== undefined && item.hoverEnabled !== undefined
    }

    function within(item, ancestor) {
        for (let it = item; it; it = it.parent) {
            if (it === ancestor)
                return true
        }
        return false
    }

    // Whether `a` is painted over `b`: at the items where their chains of
    // parents part, the higher z, then the later child.
    function paintsOver(a, b) {
        const chain = item => {
            const c = []
            for (let it = item; it; it = it.parent)
                c.unshift(it)
            return c
        }
        const ca = chain(a)
        const cb = chain(b)
        let i = 0
        while (i < ca.length && i < cb.length && ca[i] === cb[i])
            ++i
        if (i === ca.length || i === cb.length)
            return i === cb.length
        if (ca[i].z !== cb[i].z)
            return ca[i].z > cb[i].z
        const siblings = ca[i - 1].children
        let ia = -1
        let ib = -1
        for (let k = 0; k < siblings.length; ++k) {
            if (siblings[k] === ca[i])
                ia = k
            if (siblings[k] === cb[i])
                ib = k
        }
        return ia > ib
    }

    // The part of an item that shows: its box cut by every parent that
    // clips. Null when nothing shows.
    function shownBox(item) {
        let box = sceneBox(item)
        for (let it = item.parent; it; it = it.parent) {
            if (!it.clip)
                continue
            const c = sceneBox(it)
            const left = Math.max(box.x, c.x)
            const top = Math.max(box.y, c.y)
            const right = Math.min(box.x + box.width, c.x + c.width)
            const bottom = Math.min(box.y + box.height, c.y + c.height)
            if (right - left < 1 || bottom - top < 1)
                return null
            box = Qt.rect(left, top, right - left, bottom - top)
        }
        return box
    }

    // Every shown text, input and tap target under `item`, and the views
    // that scroll vertically.
    function collect(item, found) {
        if (!item.visible || item.opacity <= 0 || !item.enabled)
            return
        if (isFlickable(item) && scrollEnd(item) > scrollTop(item) + 1)
            found.scrollers.push(item)
        if (isInput(item) || isPressable(item) || (isText(item) && item.text !== ""))
            found.controls.push(item)
        for (let i = 0; i < item.children.length; ++i)
            collect(item.children[i], found)
    }

    // A view's offsets at its two ends, its margins included.
    function scrollTop(view) {
        return view.originY - (view.topMargin || 0)
    }
    function scrollEnd(view) {
        return view.originY + view.contentHeight + (view.bottomMargin || 0) - view.height
    }

    // Tap targets lying over a text, a field or a good part of a button that
    // is not their own (their own: inside the item that holds the target). With
    // `scroller`, the targets that stay put while it moves, over what moves
    // in it; without, over what does not scroll. At the view's top the
    // targets pinned over its lower half are left out: what they cover
    // scrolls out from under them (a floating button over a list). "a over
    // b" for each.
    function coveredControls(content, scroller, atTop) {
        const found = { scrollers: [], controls: [] }
        collect(content, found)
        const faults = []
        const upper = c => {
            const box = sceneBox(c)
            const view = sceneBox(scroller)
            return box.y + box.height / 2 < view.y + view.height / 2
        }
        const pinned = found.controls.filter(c => isPressable(c) && (scroller === null
                                                 || (!within(c, scroller) && !within(scroller, c)
                                                     && (!atTop || upper(c)))))
        const under = scroller === null
                      ? found.controls.filter(c => !found.scrollers.some(v => within(c, v)))
                      : found.controls.filter(c => within(c, scroller.contentItem))
        for (const p of pinned) {
            const over = sceneBox(p)
            for (const m of under) {
                if (m === p || within(m, p.parent) || within(p, m))
                    continue
                const shown = shownBox(m)
                if (shown === null || !paintsOver(p, m))
                    continue
                const w = Math.min(over.x + over.width, shown.x + shown.width) - Math.max(over.x, shown.x)
                const h = Math.min(over.y + over.height, shown.y + shown.height) - Math.max(over.y, shown.y)
                // A tap target may lie partly under a smaller one (a star on
                // a row, the index beside a list) as long as most of it
                // takes taps.
                if (isPressable(m) && w * h < shown.width * shown.height / 4)
                    continue
                if (w > 1 && h > 1) {
                    faults.push(describe(p) + " over " + (isText(m) ? quoted(m) + " " : "") + describe(m) + " ("
                                + Math.round(w) + "x" + Math.round(h) + ")")
                }
            }
        }
        return faults
    }

    // Nothing pinned (an app bar's buttons, the language pill, a back arrow,
    // a bottom button) lies over a text, a field or a button of the page, as
    // it opens and with each scrolling view at its top and at its end.
    function test_nothingPinnedCoversAControl_data() {
        const rows = []
        for (const screen of screens.filter(s => s.open === undefined)) {
            for (const language of languages)
                rows.push({ tag: screen.tag + " " + language, screen: screen, language: language })
        }
        return rows
    }

    function test_nothingPinnedCoversAControl(data) {
        Localization.language = data.language
        const opened = openScreen(data.screen, makeHolders(data.language))
        const faults = coveredControls(opened.content, null, false)
        const found = { scrollers: [], controls: [] }
        collect(opened.content, found)
        for (const scroller of found.scrollers) {
            for (const end of ["top", "end"]) {
                const y = end === "top" ? scrollTop(scroller) : scrollEnd(scroller)
                if (scroller.contentY !== y) {
                    scroller.contentY = y
                    // A list makes the rows that come into view.
                    if (scroller.forceLayout !== undefined)
                        scroller.forceLayout()
                }
                for (const fault of coveredControls(opened.content, scroller, end === "top"))
                    faults.push(describe(scroller) + " at its " + end + ": " + fault)
            }
            scroller.contentY = scrollTop(scroller)
        }
        for (const fault of faults)
            console.warn(data.tag + ": " + fault)
        verify(faults.length === 0, data.tag + ": " + faults.length + " covered:\n  " + faults.slice(0, 4).join("\n  "))
    }

    // The header pinned over a scrolling page is drawn from the frame in
    // which it shows: after the page has scrolled to its end and back, the
    // window looks as it did before. (The software renderer once left what
    // scrolled under the header painted over it.)
    function test_headerRepaintsAfterScrolling_data() {
        return [
            { tag: "subscribe plans", location: "/main/subscription", tab: 0, scroller: "plansContent" },
            { tag: "subscribe orders", location: "/main/subscription", tab: 1, scroller: "ordersList" },
            { tag: "subscribe announcements", location: "/main/subscription", tab: 2,
              scroller: "announcementsContent" },
            { tag: "plans", location: "/plans", scroller: "plansContent" },
            { tag: "orders", location: "/orders", scroller: "ordersList" },
            { tag: "sign-in", location: "/login", scroller: "loginScroller" },
            { tag: "registration", location: "/register", scroller: "registerScroller" },
            { tag: "link import", location: "/url-import", scroller: "urlImportScroller" }
        ]
    }

    function test_headerRepaintsAfterScrolling(data) {
        Localization.language = "ru"
        const opened = openScreen(data, makeHolders("ru"))
        const scroller = named(opened.content, data.scroller)
        verify(scroller.contentHeight > scroller.height, data.tag + " does not scroll")
        wait(300)
        const window = testCase.Window.window.contentItem
        const before = grabImage(window)
        const end = scroller.originY + scroller.contentHeight - scroller.height
        // Frame by frame, as a flick moves it, and back.
        for (const [from, to] of [[scroller.originY, end], [end, scroller.originY]]) {
            for (let step = 1; step <= 12; ++step) {
                scroller.contentY = from + (to - from) * step / 12
                waitForRendering(window)
            }
        }
        wait(300)
        const after = grabImage(window)
        if (FitShots.folder !== "")
            after.save(FitShots.folder + "/scrolled-" + data.tag.replace(/ /g, "-") + ".png")
        // Above the scrolling view: the pinned header.
        const top = Math.floor(scroller.mapToItem(null, 0, 0).y)
        let differing = 0
        let first = ""
        for (let y = 0; y < top; ++y) {
            for (let x = 0; x < width; ++x) {
                if (!Qt.colorEqual(before.pixel(x, y), after.pixel(x, y))) {
                    if (differing++ === 0)
                        first = x + "," + y + ": " + before.pixel(x, y) + " then " + after.pixel(x, y)
                }
            }
        }
        verify(differing === 0, data.tag + ": " + differing + " pixels of the header changed, first at " + first)
    }

    function cleanupTestCase() {
        Localization.language = "en"
    }
}
