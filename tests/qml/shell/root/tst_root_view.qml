import QtQuick
import QtTest
import Palvenor
import PalvenorTest

TestCase {
    id: testCase
    name: "RootView"
    when: windowShown
    visible: true
    width: 400
    height: 700

    Component { id: localeComponent; FakeLocaleBloc {} }
    Component { id: themeComponent; FakeThemeBloc {} }
    Component { id: authComponent; FakeAuthBloc {} }
    Component { id: userComponent; FakeUserBloc {} }
    Component { id: nodeComponent; FakeNodeBloc {} }
    Component { id: vpnComponent; FakeVpnBloc {} }
    Component {
        id: appComponent
        PalvenorApp {
            width: 400
            height: 700
        }
    }

    property var holders: ({})

    SignalSpy {
        id: snackSpy
        target: Snacks
        signalName: "requested"
    }

    function init() {
        AppRouter.go(AppRouter.initialLocation)
        LocaleResolution.systemLanguages = ["en-US"]
        Theme.mode = Theme.Dark
        const names = ["locale", "theme", "auth", "user", "node", "vpn"]
        const components = {
            locale: localeComponent, theme: themeComponent, auth: authComponent,
            user: userComponent, node: nodeComponent, vpn: vpnComponent
        }
        const made = {}
        for (const name of names) {
            made[name] = createTemporaryObject(components[name], testCase)
            AppBlocs[name] = made[name]
        }
        holders = made
    }

    function cleanup() {
        for (const name of ["locale", "theme", "auth", "user", "node", "vpn"])
            AppBlocs[name] = null
    }

    function routerView(app) {
        return findChild(app, "routerView")
    }

    function settle(app) {
        tryCompare(routerView(app), "busy", false)
    }

    function test_sendsTheFirstEventsOnce() {
        createTemporaryObject(appComponent, testCase)
        compare(holders.locale.names(), ["loadLocale"])
        compare(holders.theme.names(), ["initialize"])
        compare(holders.auth.names(), ["checkAuth"])
        compare(holders.user.names(), [])
        compare(holders.node.names(), [])
        compare(holders.vpn.names(), [])
    }

    function test_startsAtTheSplash() {
        const app = createTemporaryObject(appComponent, testCase)
        settle(app)
        compare(AppRouter.path, "/splash")
        compare(routerView(app).depth, 1)
    }

    // A token check that answers at once is still seen: the listener is in
    // place before the check is sent.
    function test_aCheckThatAnswersAtOnceIsSeen() {
        holders.auth.onEvent = function(name) {
            if (name === "checkAuth")
                holders.auth.setState("AuthUnauthenticated")
        }
        const app = createTemporaryObject(appComponent, testCase)
        settle(app)
        compare(AppRouter.path, "/login")
    }

    function test_signInStates_data() {
        return [
            { tag: "authenticated", kind: "AuthAuthenticated", path: "/main/home", loads: ["load"] },
            { tag: "unauthenticated", kind: "AuthUnauthenticated", path: "/login", loads: [] },
            { tag: "loading", kind: "AuthLoading", path: "/register", loads: [] },
            { tag: "error", kind: "AuthError", path: "/register", loads: [] },
            { tag: "code sent", kind: "AuthCodeSent", path: "/register", loads: [] },
        ]
    }

    // The listener acts from whatever page shows, replacing the stack.
    function test_signInStates(data) {
        const app = createTemporaryObject(appComponent, testCase)
        AppRouter.go("/login")
        AppRouter.push("/register")
        settle(app)
        holders.auth.setState(data.kind)
        settle(app)
        compare(AppRouter.path, data.path)
        compare(routerView(app).depth, data.path === "/register" ? 2 : 1)
        compare(holders.user.names(), data.loads)
        compare(holders.node.names(), data.loads)
    }

    function test_everySignInLoadsAgain() {
        createTemporaryObject(appComponent, testCase)
        holders.auth.setState("AuthAuthenticated")
        holders.auth.setState("AuthUnauthenticated")
        compare(AppRouter.path, "/login")
        holders.auth.setState("AuthAuthenticated")
        compare(AppRouter.path, "/main/home")
        compare(holders.user.names(), ["load", "load"])
        compare(holders.node.names(), ["load", "load"])
    }

    function test_language_data() {
        return [
            { tag: "system English", system: ["en-US", "en"], loaded: false, stored: "ru", language: "en" },
            { tag: "system Chinese of Hong Kong", system: ["zh-Hant-HK"], loaded: false, stored: "en", language: "zh_TW" },
            { tag: "system simplified Chinese", system: ["zh-CN"], loaded: false, stored: "en", language: "zh_TW" },
            { tag: "system German", system: ["de-DE", "de"], loaded: false, stored: "en", language: "ru" },
            { tag: "stored English of the US", system: ["zh-TW"], loaded: true, stored: "en_US", language: "en" },
            { tag: "stored Chinese without region", system: ["en"], loaded: true, stored: "zh", language: "zh_TW" },
            { tag: "stored Russian", system: ["en"], loaded: true, stored: "ru", language: "ru" },
        ]
    }

    function test_language(data) {
        LocaleResolution.systemLanguages = data.system
        holders.locale.setState("LocaleState", { locale: data.stored, isLoaded: data.loaded })
        createTemporaryObject(appComponent, testCase)
        compare(Localization.language, data.language)
    }

    function test_theLoadedLanguageReplacesTheSystemOne() {
        LocaleResolution.systemLanguages = ["de-DE"]
        createTemporaryObject(appComponent, testCase)
        compare(Localization.language, "ru")
        holders.locale.setState("LocaleState", { locale: "zh_TW", isLoaded: true })
        compare(Localization.language, "zh_TW")
        compare(L10n.language, "zh_TW")
    }

    function test_themeFollowsTheHolder() {
        createTemporaryObject(appComponent, testCase)
        holders.theme.setState("ThemeState", { themeMode: 1 })
        compare(Theme.mode, Theme.Light)
        verify(!Theme.isDark)
        holders.theme.setState("ThemeState", { themeMode: 0 })
        compare(Theme.mode, Theme.System)
        holders.theme.setState("ThemeState", { themeMode: 2 })
        compare(Theme.mode, Theme.Dark)
        verify(Theme.isDark)
    }

    // A change of language or theme re-renders the pages in place: the stack
    // and its page items stay.
    function test_languageAndThemeChangesKeepTheStack() {
        const app = createTemporaryObject(appComponent, testCase)
        AppRouter.go("/login")
        AppRouter.push("/register")
        settle(app)
        const view = routerView(app)
        const top = view.currentItem
        const label = findChild(top, "pageLabel")
        const before = label.text
        holders.locale.setState("LocaleState", { locale: "zh_TW", isLoaded: true })
        holders.theme.setState("ThemeState", { themeMode: 1 })
        settle(app)
        compare(view.depth, 2)
        verify(view.currentItem === top)
        compare(AppRouter.path, "/register")
        verify(label.text !== before)
    }

    // The router view makes each page with the provided holders and the
    // router (before the page completes), the shell hands them on to its tab
    // page, and a holder provided later reaches the pages shown. A page made
    // elsewhere has only what it was given.
    function test_pagesGetTheProvidedHolders() {
        const app = createTemporaryObject(appComponent, testCase)
        AppRouter.go("/login")
        settle(app)
        const page = routerView(app).currentItem
        verify(page.authAtStart === holders.auth)
        verify(page.router === AppRouter)
        for (const name of ["locale", "theme", "auth", "user", "node", "vpn"])
            verify(page[name + "Holder"] === holders[name], name)

        AppRouter.go("/main/home")
        settle(app)
        const shell = routerView(app).currentItem
        tryVerify(() => findChild(shell, "tabPage") !== null)
        const tab = findChild(shell, "tabPage")
        verify(tab.router === AppRouter)
        for (const name of ["locale", "theme", "auth", "user", "node", "vpn"])
            verify(tab[name + "Holder"] === holders[name], name)

        const otherVpn = createTemporaryObject(vpnComponent, testCase)
        AppBlocs.vpn = otherVpn
        verify(shell.vpnHolder === otherVpn)
        verify(tab.vpnHolder === otherVpn)

        const own = createTemporaryObject(authComponent, testCase)
        const pageComponent = Qt.createComponent(Qt.resolvedUrl("pages/PlainPage.qml"))
        const made = createTemporaryObject(pageComponent, testCase, { authHolder: own })
        verify(made.authHolder === own)
        verify(made.authAtStart === own)
        verify(made.vpnHolder === null)
    }

    // Snack bars live at window level: one shown on a page outlives a move
    // of the whole stack.
    function test_snackBarsOutliveNavigation() {
        const app = createTemporaryObject(appComponent, testCase)
        settle(app)
        Snacks.showError("boom")
        const host = findChild(app, "snackHost")
        compare(host.currentText, "boom")
        holders.auth.setState("AuthUnauthenticated")
        settle(app)
        compare(host.currentText, "boom")
        verify(findChild(app, "snackBar").visible)
        Snacks.hideCurrent()
    }

    // A failure of the connection shows once, red, in the active language,
    // whatever page is up.
    function test_connectionFailureShowsOnce_data() {
        return [
            { tag: "core ended en", language: "en", error: "errorConnectionTerminated",
              text: "The connection ended unexpectedly" },
            { tag: "core ended ru", language: "ru", error: "errorConnectionTerminated",
              text: "Соединение неожиданно прервалось" },
            { tag: "proxies left set zh_TW", language: "zh_TW", error: "errorProxySettingsNotCleared",
              text: "無法清除系統代理設定：網路可能仍在使用本應用程式的代理，請檢查代理設定。" },
            { tag: "panel text ru", language: "ru", error: "请求超时，请稍后重试",
              text: "Время ожидания истекло, попробуйте позже" }
        ]
    }

    function test_connectionFailureShowsOnce(data) {
        holders.locale.setState("LocaleState", { locale: data.language, isLoaded: true })
        const app = createTemporaryObject(appComponent, testCase)
        settle(app)
        const vpn = holders.vpn
        vpn.setState("VpnState", { status: VpnBloc.Connected })
        snackSpy.clear()
        vpn.setState("VpnState", { status: VpnBloc.Disconnected, error: data.error })
        compare(snackSpy.count, 1)
        compare(snackSpy.signalArguments[0][0], data.text)
        verify(Qt.colorEqual(snackSpy.signalArguments[0][1], "#FF6B7D"))
        // Later states that still carry it, or carry none, add nothing.
        vpn.setState("VpnState", { connectionTime: 0, uploadSpeed: 1 })
        vpn.setState("VpnState", { error: null })
        compare(snackSpy.count, 1)
        // The same failure again is a new failure.
        vpn.setState("VpnState", { error: data.error })
        compare(snackSpy.count, 2)
        Snacks.hideCurrent()
    }

    // System proxy settings left set, cleared later by the engine: the good
    // news shows once, green, in the active language.
    function test_settingsClearedShowsOnce_data() {
        return [
            { tag: "en", language: "en", text: "The system proxy settings have been cleared" },
            { tag: "ru", language: "ru", text: "Системные настройки прокси сброшены" },
            { tag: "zh_TW", language: "zh_TW", text: "已清除系統代理設定" }
        ]
    }

    function test_settingsClearedShowsOnce(data) {
        holders.locale.setState("LocaleState", { locale: data.language, isLoaded: true })
        const app = createTemporaryObject(appComponent, testCase)
        settle(app)
        const vpn = holders.vpn
        vpn.setState("VpnState", { status: VpnBloc.Disconnected, error: "errorProxySettingsNotCleared" })
        snackSpy.clear()
        vpn.setState("VpnState", { error: null, notice: "vpnProxySettingsCleared" })
        compare(snackSpy.count, 1)
        compare(snackSpy.signalArguments[0][0], data.text)
        verify(Qt.colorEqual(snackSpy.signalArguments[0][1], "#3BE38F"))
        // Later states, with the notice or without it, add nothing.
        vpn.setState("VpnState", { uploadSpeed: 1 })
        vpn.setState("VpnState", { notice: null })
        compare(snackSpy.count, 1)
        Snacks.hideCurrent()
    }

    // After a sign-out that stopped waiting for its disconnect, the failure
    // of the clearing still shows, over the sign-in screen.
    function test_connectionFailureShowsOverTheSignInScreen() {
        const app = createTemporaryObject(appComponent, testCase)
        settle(app)
        holders.auth.setState("AuthAuthenticated")
        settle(app)
        holders.auth.setState("AuthUnauthenticated")
        settle(app)
        compare(AppRouter.path, "/login")
        snackSpy.clear()
        holders.vpn.setState("VpnState", { status: VpnBloc.Disconnected, error: "errorProxySettingsNotCleared" })
        compare(snackSpy.count, 1)
        Snacks.hideCurrent()
    }
}
