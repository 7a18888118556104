import QtQuick
import QtTest
import Palvenor
import PalvenorTest
import SettingsTest

TestCase {
    id: testCase
    name: "Settings"
    when: windowShown
    visible: true
    width: 400
    height: 800

    Component {
        id: settingsComponent
        SettingsPage {
            width: 400
            height: 800
        }
    }
    Component { id: routerComponent; FakeRouter {} }
    Component { id: localeComponent; FakeLocaleBloc {} }
    Component { id: themeComponent; FakeThemeBloc {} }
    Component { id: vpnComponent; FakeVpnBloc {} }
    Component { id: authComponent; FakeAuthBloc {} }

    property var vpn: null
    property var auth: null

    function initTestCase() {
        Localization.language = "en"
    }
    function cleanup() {
        Localization.language = "en"
        SettingsTest.clearSignOutHolders()
        SettingsTest.storeProxyMode(undefined)
    }

    // A settings screen over doubles; the connection holder in `status`.
    function makeSettings(options) {
        const opts = options || {}
        const locale = createTemporaryObject(localeComponent, testCase)
        locale.setState("LocaleState", { locale: opts.locale || "en", isLoaded: true })
        const theme = createTemporaryObject(themeComponent, testCase)
        theme.setState("ThemeState", { themeMode: opts.themeMode === undefined ? Theme.Dark : opts.themeMode })
        vpn = createTemporaryObject(vpnComponent, testCase)
        vpn.setState("VpnState", { status: opts.status || "disconnected" })
        auth = createTemporaryObject(authComponent, testCase)
        SettingsTest.useSignOutHolders(vpn, auth, opts.waitMs || 5000)
        const router = createTemporaryObject(routerComponent, testCase)
        const page = createTemporaryObject(settingsComponent, testCase,
                                           { localeHolder: locale, themeHolder: theme, vpnHolder: vpn,
                                             router: router })
        verify(page !== null)
        shownPage = page
        return page
    }

    // Scrolls the item into view and taps it.
    function tap(page, name) {
        const item = findChild(page, name)
        verify(item !== null, name)
        const scroller = findChild(page, "settingsScroller")
        scroller.contentY = Math.max(0, Math.min(item.mapToItem(scroller.contentItem, 0, 0).y,
                                                 scroller.contentHeight - scroller.height))
        mouseClick(item)
    }
    property var shownPage: null
    function sheetOption(mode) {
        return findChild(findChild(shownPage, "proxyModeSheet").contentItem, "proxyModeOption_" + mode)
    }
    function overlayChild(name) {
        return findChild(shownPage, name)
    }

    // The row shows the stored mode's label, the sheet marks the stored mode
    // (none for a text that is not a mode), and nothing is written before a
    // pick.
    function test_proxyModeTable_data() {
        return [
            { tag: "absent", stored: undefined, label: "Rule", current: "rule", after: null },
            { tag: "global", stored: "global", label: "Global", current: "global", after: "global" },
            { tag: "empty text", stored: "", label: "Rule", current: "", after: "" },
            { tag: "direct", stored: "direct", label: "Direct", current: "direct", after: "direct" },
            { tag: "unknown text", stored: "tunnel", label: "Rule", current: "", after: "tunnel" },
            { tag: "not a text", stored: 2, label: "Rule", current: "rule", after: "<not a text>" },
        ]
    }
    function test_proxyModeTable(data) {
        SettingsTest.storeProxyMode(data.stored)
        const page = makeSettings()
        compare(findChild(page, "settingsProxyModeValue").text, data.label)

        tap(page, "settingsProxyModeRow")
        const sheet = overlayChild("proxyModeSheet")
        tryCompare(sheet, "opened", true)
        for (const mode of ["rule", "global", "direct"]) {
            const option = sheetOption(mode)
            verify(option !== null)
            compare(option.current, mode === data.current, mode)
            compare(findChild(option, "proxyModeRecommended").visible, mode === "rule")
        }
        sheet.close()
        tryCompare(sheet, "visible", false)
        compare(SettingsTest.storedProxyMode(), data.after)
        compare(findChild(page, "settingsProxyModeValue").text, data.label)
    }

    function test_proxyModeLabelsByLanguage_data() {
        return [
            { tag: "ru", language: "ru", labels: ["По правилам", "Глобальный", "Прямой"] },
            { tag: "zh_TW", language: "zh_TW", labels: ["規則代理", "全局代理", "直連"] },
        ]
    }
    function test_proxyModeLabelsByLanguage(data) {
        Localization.language = data.language
        const modes = ["rule", "global", "direct"]
        for (let i = 0; i < modes.length; i++) {
            SettingsTest.storeProxyMode(modes[i])
            const page = makeSettings()
            compare(findChild(page, "settingsProxyModeValue").text, data.labels[i])
            page.destroy()
        }
    }

    // A pick, the current option too, is stored, closes the sheet and shows.
    function test_pickingAModeStoresIt_data() {
        return [
            { tag: "direct from absent", stored: undefined, pick: "direct", label: "Direct" },
            { tag: "global from rule", stored: "rule", pick: "global", label: "Global" },
            { tag: "the current one again", stored: "rule", pick: "rule", label: "Rule" },
            { tag: "rule from an empty text", stored: "", pick: "rule", label: "Rule" },
        ]
    }
    function test_pickingAModeStoresIt(data) {
        SettingsTest.storeProxyMode(data.stored)
        const page = makeSettings()
        tap(page, "settingsProxyModeRow")
        const sheet = overlayChild("proxyModeSheet")
        tryCompare(sheet, "opened", true)
        mouseClick(findChild(sheetOption(data.pick), "proxyModeOptionArea"))
        tryCompare(sheet, "visible", false)
        tryCompare(findChild(page, "settingsProxyModeValue"), "text", data.label)
        compare(SettingsTest.storedProxyMode(), data.pick)
    }

    // Disconnected or disconnecting: the sign-out goes out at once, without
    // a disconnect.
    function test_signOutWithoutAConnection_data() {
        return [
            { tag: "disconnected", status: "disconnected" },
            { tag: "disconnecting", status: "disconnecting" },
        ]
    }
    function test_signOutWithoutAConnection(data) {
        const page = makeSettings({ status: data.status })
        tap(page, "settingsLogoutArea")
        const dialog = overlayChild("settingsLogoutDialog")
        tryCompare(dialog, "opened", true)
        compare(findChild(dialog.contentItem, "settingsLogoutQuestion").text, "Are you sure you want to logout?")
        mouseClick(findChild(dialog.contentItem, "settingsLogoutConfirmArea"))
        tryCompare(dialog, "visible", false)
        compare(auth.names(), ["logout"])
        compare(vpn.names(), [])
    }

    // Connected or connecting: the disconnect first, the sign-out only at
    // the disconnected state.
    function test_signOutWaitsForTheDisconnectedState_data() {
        return [
            { tag: "connected", status: "connected" },
            { tag: "connecting", status: "connecting" },
        ]
    }
    function test_signOutWaitsForTheDisconnectedState(data) {
        const page = makeSettings({ status: data.status, waitMs: 60000 })
        tap(page, "settingsLogoutArea")
        const dialog = overlayChild("settingsLogoutDialog")
        tryCompare(dialog, "opened", true)
        mouseClick(findChild(dialog.contentItem, "settingsLogoutConfirmArea"))
        compare(vpn.names(), ["disconnect"])
        wait(50)
        compare(auth.names(), [])
        vpn.setState("VpnState", { status: "disconnecting" })
        wait(20)
        compare(auth.names(), [])
        vpn.setState("VpnState", { status: "disconnected" })
        tryVerify(() => auth.events.length === 1)
        compare(auth.names(), ["logout"])
    }

    // The wait passes without a disconnected state: the sign-out goes out
    // anyway, also when the screen is gone by then.
    function test_signOutAfterTheWait_data() {
        return [
            { tag: "page shown", destroyPage: false },
            { tag: "page gone", destroyPage: true },
        ]
    }
    function test_signOutAfterTheWait(data) {
        const page = makeSettings({ status: "connected", waitMs: 300 })
        tap(page, "settingsLogoutArea")
        const dialog = overlayChild("settingsLogoutDialog")
        tryCompare(dialog, "opened", true)
        mouseClick(findChild(dialog.contentItem, "settingsLogoutConfirmArea"))
        compare(vpn.names(), ["disconnect"])
        compare(auth.names(), [])
        if (data.destroyPage)
            page.destroy()
        tryVerify(() => auth.events.length === 1, 3000)
        compare(auth.names(), ["logout"])
    }

    function test_cancelSignsNothingOut() {
        const page = makeSettings({ status: "connected" })
        tap(page, "settingsLogoutArea")
        const dialog = overlayChild("settingsLogoutDialog")
        tryCompare(dialog, "opened", true)
        compare(findChild(dialog.contentItem, "settingsLogoutCancel").text, "Cancel")
        mouseClick(findChild(dialog.contentItem, "settingsLogoutCancelArea"))
        tryCompare(dialog, "visible", false)
        wait(50)
        compare(vpn.names(), [])
        compare(auth.names(), [])
    }

    // The app has no kill switch: the switch is off and a tap does nothing.
    function test_killSwitchStaysOff() {
        const page = makeSettings()
        const killSwitch = findChild(page, "settingsKillSwitchSwitch")
        compare(killSwitch.value, false)
        compare(killSwitch.enabled, false)
        mouseClick(killSwitch)
        compare(killSwitch.value, false)
        compare(page.killSwitch, false)
    }

    // Auto Connect and Info flip their own switch only.
    function test_screenSwitchesFlipOnlyThemselves() {
        const page = makeSettings()
        const autoConnect = findChild(page, "settingsAutoConnectSwitch")
        const info = findChild(page, "settingsInfoSwitch")
        compare(autoConnect.value, false)
        compare(info.value, true)
        mouseClick(autoConnect)
        compare(autoConnect.value, true)
        mouseClick(info)
        compare(info.value, false)
        compare(vpn.names(), [])
        compare(SettingsTest.storedProxyMode(), null)
    }

    function test_themeSwitch_data() {
        return [
            { tag: "dark to light", mode: Theme.Dark, shown: true, sent: Theme.Light },
            { tag: "light to dark", mode: Theme.Light, shown: false, sent: Theme.Dark },
            { tag: "system to dark", mode: Theme.System, shown: false, sent: Theme.Dark },
        ]
    }
    function test_themeSwitch(data) {
        const page = makeSettings({ themeMode: data.mode })
        const themeSwitch = findChild(page, "settingsThemeSwitch")
        compare(themeSwitch.value, data.shown)
        mouseClick(themeSwitch)
        compare(page.themeHolder.names(), ["changeTheme"])
        compare(page.themeHolder.events[0].arg, data.sent)
    }

    function test_languageRow_data() {
        return [
            { tag: "russian", locale: "ru", flag: "🇷🇺", name: "Русский" },
            { tag: "english with a country", locale: "en_US", flag: "🇺🇸", name: "English" },
            { tag: "chinese", locale: "zh_TW", flag: "🀄", name: "繁體中文" },
            { tag: "unsupported", locale: "fr", flag: "🌐", name: "" },
        ]
    }
    function test_languageRow(data) {
        const page = makeSettings({ locale: data.locale })
        compare(findChild(page, "settingsLanguageFlag").text, data.flag)
        compare(findChild(page, "settingsLanguageName").text, data.name)
    }

    function test_languageSheetSendsTheChoice() {
        const page = makeSettings({ locale: "ru" })
        tap(page, "settingsLanguageRow")
        const sheet = overlayChild("languageSheet")
        tryCompare(sheet, "opened", true)
        compare(findChild(sheet.contentItem, "languageSheetTitle").text, "Select Language")
        mouseClick(findChild(findChild(sheet.contentItem, "languageRow_en"), "languageRowArea"))
        tryCompare(sheet, "visible", false)
        compare(page.localeHolder.names(), ["changeLocale"])
        compare(page.localeHolder.events[0].arg, "en")
    }

    function test_rowsOpenTheirScreens_data() {
        return [
            { tag: "support", row: "settingsSupportRow", call: "push /support?tab=tickets&action=new" },
            { tag: "terms", row: "settingsTermsRow", call: "push /terms-of-service" },
            { tag: "privacy", row: "settingsPrivacyRow", call: "push /privacy-policy" },
            { tag: "about", row: "settingsAboutRow", call: "push /about" },
        ]
    }
    function test_rowsOpenTheirScreens(data) {
        const page = makeSettings()
        const row = findChild(page, data.row)
        const scroller = findChild(page, "settingsScroller")
        scroller.contentY = Math.max(0, Math.min(row.mapToItem(scroller.contentItem, 0, 0).y,
                                                 scroller.contentHeight - scroller.height))
        mouseClick(findChild(row, "tileArea"))
        compare(page.router.calls, [data.call])
    }

    function test_footerShowsTheBuildVersion() {
        const page = makeSettings()
        compare(findChild(page, "settingsFooter").text, BrandInfo.appName + " v" + BrandInfo.version)
        verify(/^\d+\.\d+\.\d+/.test(BrandInfo.version))
    }
}
