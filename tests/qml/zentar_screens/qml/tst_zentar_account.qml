import QtQuick
import QtTest
import Palvenor
import PalvenorTest
import ZentarTest

TestCase {
    id: testCase
    name: "ZentarAccount"
    when: windowShown
    visible: true
    width: 400
    height: 800

    // The doubles' clock stands at 2025-01-01 00:00:00 UTC.
    readonly property int now: 1735689600

    Component {
        id: pageComponent
        ZentarAccountPage { width: 400; height: 800 }
    }
    Component { id: userComponent; FakeUserBloc {} }
    Component { id: themeComponent; FakeThemeBloc {} }
    Component { id: localeComponent; FakeLocaleBloc {} }
    Component { id: vpnComponent; FakeVpnBloc {} }
    Component { id: authComponent; FakeAuthBloc {} }
    Component { id: routerComponent; FakeRouter {} }
    Component { id: spyComponent; SignalSpy {} }

    property FakeRouter router: null
    property var user: null
    property var theme: null
    property var locale: null

    function initTestCase() {
        Localization.language = "en"
    }

    function init() {
        ZentarTestSetup.useSignOutHolders(null, null)
        ZentarTestSetup.clearProxyMode()
    }

    function makePage(userKind, userFields, themeMode) {
        router = createTemporaryObject(routerComponent, testCase)
        user = createTemporaryObject(userComponent, testCase)
        theme = createTemporaryObject(themeComponent, testCase)
        locale = createTemporaryObject(localeComponent, testCase)
        user.setState(userKind, userFields || {})
        theme.setState("ThemeState", { themeMode: themeMode === undefined ? 2 : themeMode })
        locale.setState("LocaleState", { locale: "en" })
        const page = createTemporaryObject(pageComponent, testCase, {
            router: router, userHolder: user, themeHolder: theme, localeHolder: locale
        })
        verify(page !== null)
        return page
    }

    function shown(page, name) {
        const item = findChild(page, name)
        verify(item !== null, name)
        // Visible on screen: the item and every parent up to the page.
        return item.visible
    }

    function tap(page, name) {
        const item = findChild(page, name)
        verify(item !== null, name)
        const content = findChild(page, "zentarAccountContent")
        // Bring the item into view before tapping it.
        const pos = item.mapToItem(content.contentItem, 0, 0)
        content.contentY = Math.max(0, Math.min(pos.y - 100, content.contentHeight - content.height))
        mouseClick(item)
    }

    function loaded(user, subscription) {
        const fields = { user: user }
        fields.subscribeInfo = subscription === undefined ? null : subscription
        return fields
    }

    function test_bodyByUserState_data() {
        return [
            { tag: "initial", kind: "UserInitial", loading: false, noData: true, content: false },
            { tag: "loading", kind: "UserLoading", loading: true, noData: false, content: false },
            { tag: "error", kind: "UserError", loading: false, noData: true, content: false },
            { tag: "loaded", kind: "UserLoaded", loading: false, noData: false, content: true }
        ]
    }

    function test_bodyByUserState(data) {
        const page = makePage(data.kind, data.kind === "UserLoaded" ? loaded({ email: "a@b.c" }) : {})
        compare(shown(page, "zentarAccountLoading"), data.loading)
        compare(shown(page, "zentarAccountNoData"), data.noData)
        compare(shown(page, "zentarAccountContent"), data.content)
        if (data.noData)
            compare(findChild(page, "zentarAccountNoData").text, "No Data")
    }

    function test_header_data() {
        return [
            { tag: "no e-mail", fields: loaded({ plan_id: 0 }),
              email: "No Data", letter: "N", badge: false, status: "No active subscription", usage: false },
            { tag: "empty e-mail", fields: loaded({ email: "" }),
              email: "", letter: "?", badge: false, status: "No active subscription", usage: false },
            { tag: "plan without expiry", fields: loaded({ email: "zoe@example.com" },
                                                         { plan_id: 3, plan: { id: 3, name: "Pro" },
                                                           u: 1073741824, d: 0, transfer_enable: 10737418240 }),
              email: "zoe@example.com", letter: "Z", badge: true, badgeText: "PRO", status: "Expires --",
              usage: true, used: "1.00 GB", total: "10.0 GB", fraction: 0.1 },
            { tag: "expired a second ago", fields: loaded({ email: "x@example.com", plan_id: 5 },
                                                          { plan_id: 3, expired_at: 1735689599,
                                                            plan: { id: 3, name: "Pro" } }),
              email: "x@example.com", letter: "X", badge: false, status: "No active subscription", usage: false },
            { tag: "account plan only", fields: loaded({ email: "y@example.com", plan_id: 2 }),
              email: "y@example.com", letter: "Y", badge: false, status: "Expires --",
              usage: true, used: "0 B", total: "0 B", fraction: 0 }
        ]
    }

    function test_header(data) {
        const page = makePage("UserLoaded", data.fields)
        compare(findChild(page, "zentarAccountEmail").text, data.email)
        compare(findChild(page, "zentarAccountAvatarLetter").text, data.letter)
        compare(shown(page, "zentarAccountPlanBadge"), data.badge)
        if (data.badge)
            compare(findChild(page, "zentarAccountPlanBadge").label, data.badgeText)
        compare(findChild(page, "zentarAccountStatus").text, data.status)
        compare(shown(page, "zentarAccountDataUsage"), data.usage)
        if (data.usage) {
            const bar = findChild(page, "zentarAccountDataBar")
            compare(bar.usedText, data.used)
            compare(bar.totalText, data.total)
            fuzzyCompare(bar.fraction, data.fraction, 1e-9)
        }
    }

    function test_headerFollowsNewUserStates() {
        const page = makePage("UserLoading", {})
        verify(!shown(page, "zentarAccountContent"))
        user.setState("UserLoaded", loaded({ email: "new@example.com", plan_id: 1 }))
        verify(shown(page, "zentarAccountContent"))
        compare(findChild(page, "zentarAccountEmail").text, "new@example.com")
    }

    function test_navigation_data() {
        return [
            { tag: "plans", row: "zentarAccountPlans", call: "push /plans" },
            { tag: "orders", row: "zentarAccountOrders", call: "push /orders" },
            { tag: "support", row: "zentarAccountSupport", call: "push /support?tab=tickets&action=new" },
            { tag: "invite", row: "zentarAccountInvite", call: "push /invite" },
            { tag: "about", row: "zentarAccountAboutRow", call: "push /about" },
            { tag: "terms", row: "zentarAccountTerms", call: "push /terms-of-service" },
            { tag: "privacy", row: "zentarAccountPrivacy", call: "push /privacy-policy" }
        ]
    }

    function test_navigation(data) {
        const page = makePage("UserLoaded", loaded({ email: "a@b.c" }))
        tap(page, data.row)
        compare(router.calls, [data.call])
    }

    function test_darkToggle_data() {
        return [
            { tag: "dark sends light", mode: 2, on: true, sent: 1 },
            { tag: "light sends dark", mode: 1, on: false, sent: 2 },
            { tag: "system sends dark", mode: 0, on: false, sent: 2 }
        ]
    }

    function test_darkToggle(data) {
        const page = makePage("UserLoaded", loaded({ email: "a@b.c" }), data.mode)
        const tile = findChild(page, "zentarAccountToggleDark")
        compare(tile.value, data.on)
        tap(page, "zentarAccountToggleDark")
        compare(theme.names(), ["changeTheme"])
        compare(theme.events[0].arg, data.sent)
    }

    function test_notifyAndAutoConnectOnlyChangeTheScreen() {
        const page = makePage("UserLoaded", loaded({ email: "a@b.c" }))
        const notify = findChild(page, "zentarAccountToggleNotify")
        const auto = findChild(page, "zentarAccountToggleAutoConnect")
        compare([notify.value, auto.value], [true, false])
        tap(page, "zentarAccountToggleNotify")
        tap(page, "zentarAccountToggleAutoConnect")
        compare([notify.value, auto.value], [false, true])
        compare(theme.names(), [])
    }

    function test_killSwitchStaysOff() {
        const page = makePage("UserLoaded", loaded({ email: "a@b.c" }))
        const sw = findChild(page, "zentarAccountKillSwitchSwitch")
        compare(sw.value, false)
        verify(!sw.enabled)
        tap(page, "zentarAccountKillSwitchSwitch")
        tap(page, "zentarAccountKillSwitch")
        compare(sw.value, false)
        compare(router.calls, [])
    }

    function test_proxyModeSheetSetsTheStoredMode() {
        const page = makePage("UserLoaded", loaded({ email: "a@b.c" }))
        compare(findChild(page, "zentarAccountProxyModeValue").text, "Rule")
        tap(page, "zentarAccountProxyMode")
        const sheet = findChild(page, "zentarProxyModeSheet")
        tryCompare(sheet, "opened", true)
        compare(findChild(sheet.contentItem, "zentarProxyOption_rule").current, true)
        compare(findChild(sheet.contentItem, "zentarProxyOption_direct").current, false)
        mouseClick(findChild(sheet.contentItem, "zentarProxyOption_direct"))
        tryCompare(sheet, "visible", false)
        // Shown once the write has finished.
        tryCompare(findChild(page, "zentarAccountProxyModeValue"), "text", "Direct")
        // The next connect reads it; a new screen shows it too.
        compare(ZentarTestSetup.storedProxyMode(), "direct")
        const again = makePage("UserLoaded", loaded({ email: "a@b.c" }))
        compare(findChild(again, "zentarAccountProxyModeValue").text, "Direct")
    }

    function test_proxyModeSheetDismissedChangesNothing() {
        const page = makePage("UserLoaded", loaded({ email: "a@b.c" }))
        tap(page, "zentarAccountProxyMode")
        const sheet = findChild(page, "zentarProxyModeSheet")
        tryCompare(sheet, "opened", true)
        sheet.close()
        tryCompare(sheet, "visible", false)
        compare(findChild(page, "zentarAccountProxyModeValue").text, "Rule")
        compare(ZentarTestSetup.storedProxyMode(), "")
    }

    function test_languageRowAndSheet() {
        const page = makePage("UserLoaded", loaded({ email: "a@b.c" }))
        compare(findChild(page, "zentarAccountLanguageFlag").text, "🇺🇸")
        tap(page, "zentarAccountLanguage")
        const sheet = findChild(page, "zentarLanguageSheet")
        tryCompare(sheet, "opened", true)
        const options = ["ru", "en", "zh_TW"].map(l => findChild(sheet.contentItem, "zentarLanguageOption_" + l))
        compare(options.map(o => o.current), [false, true, false])
        mouseClick(options[2])
        compare(locale.names(), ["changeLocale"])
        compare(locale.events[0].arg, "zh_TW")
        tryCompare(sheet, "visible", false)
    }

    function test_languageRowWithoutAMatchingEntryShowsNoFlag() {
        const page = makePage("UserLoaded", loaded({ email: "a@b.c" }))
        locale.setState("LocaleState", { locale: "de" })
        compare(findChild(page, "zentarAccountLanguageFlag").text, "")
    }

    function test_signOut_data() {
        return [
            { tag: "connected", status: "connected", vpn: ["disconnect"], authBeforeDisconnected: [] },
            { tag: "connecting", status: "connecting", vpn: ["disconnect"], authBeforeDisconnected: [] },
            { tag: "disconnecting", status: "disconnecting", vpn: [], authBeforeDisconnected: ["logout"] },
            { tag: "disconnected", status: "disconnected", vpn: [], authBeforeDisconnected: ["logout"] }
        ]
    }

    function test_signOut(data) {
        const vpn = createTemporaryObject(vpnComponent, testCase)
        const auth = createTemporaryObject(authComponent, testCase)
        vpn.setState("VpnState", { status: data.status })
        ZentarTestSetup.useSignOutHolders(vpn, auth)
        const page = makePage("UserLoaded", loaded({ email: "a@b.c" }))
        tap(page, "zentarAccountLogoutArea")
        const dialog = findChild(page, "zentarLogoutDialog")
        tryCompare(dialog, "opened", true)
        mouseClick(findChild(dialog.footer, "zentarLogoutDialogConfirmArea"))
        tryCompare(dialog, "visible", false)
        compare(vpn.names(), data.vpn)
        compare(auth.names(), data.authBeforeDisconnected)
        // The routine waits for the disconnection before it signs out.
        vpn.setState("VpnState", { status: "disconnected" })
        tryVerify(() => auth.names().length === 1)
        compare(auth.names(), ["logout"])
        compare(router.calls, [])
    }

    function test_signOutCancelledSendsNothing() {
        const vpn = createTemporaryObject(vpnComponent, testCase)
        const auth = createTemporaryObject(authComponent, testCase)
        vpn.setState("VpnState", { status: "connected" })
        ZentarTestSetup.useSignOutHolders(vpn, auth)
        const page = makePage("UserLoaded", loaded({ email: "a@b.c" }))
        tap(page, "zentarAccountLogoutArea")
        const dialog = findChild(page, "zentarLogoutDialog")
        tryCompare(dialog, "opened", true)
        mouseClick(findChild(dialog.footer, "zentarLogoutDialogCancelArea"))
        tryCompare(dialog, "visible", false)
        compare(vpn.names(), [])
        compare(auth.names(), [])
    }

    function test_footerNamesTheBrand() {
        const page = makePage("UserLoaded", loaded({ email: "a@b.c" }))
        compare(findChild(page, "zentarAccountFooter").text, BrandInfo.appName + " v" + BrandInfo.version)
    }

    function test_licencesOpenOverTheScreenAndClose() {
        const page = makePage("UserLoaded", loaded({ email: "a@b.c" }))
        const loader = findChild(page, "zentarAccountLicencePage")
        verify(!loader.active)
        tap(page, "zentarAccountLicenses")
        tryVerify(() => loader.item !== null)
        verify(findChild(loader.item, "licenceList") !== null)
        mouseClick(findChild(loader.item, "licencePageBackArea"))
        tryVerify(() => !loader.active)
        compare(router.calls, [])
    }
}
