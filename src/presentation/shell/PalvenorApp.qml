import QtQuick
import Palvenor

// The root view. It takes the six app-wide holders from AppBlocs and sends
// their first events (load the stored language, load the stored theme, check
// the stored token), follows the sign-in state from whatever page shows,
// shows the texts in the resolved language and the theme the theme holder
// chose, hosts the page stack and the window's snack bars, and shows the
// connection's failures.
//
// A language or theme change re-renders every page in place: the router and
// its stack stay as they are.
Item {
    id: app
    objectName: "palvenorApp"

    readonly property LocaleBloc localeHolder: AppBlocs.locale
    readonly property ThemeBloc themeHolder: AppBlocs.theme
    readonly property AuthBloc authHolder: AppBlocs.auth
    readonly property VpnBloc vpnHolder: AppBlocs.vpn

    // Until the stored language is read, the desktop's languages decide.
    readonly property string language: localeHolder && localeHolder.isLoaded
                                        ? LocaleResolution.resolve([localeHolder.locale])
                                        : LocaleResolution.resolve(LocaleResolution.systemLanguages)

    Binding {
        target: Localization
        property: "language"
        value: app.language
    }

    Binding {
        target: Theme
        property: "mode"
        when: app.themeHolder !== null
        value: app.themeHolder ? app.themeHolder.themeMode : Theme.Dark
    }

    // The sign-in listener: it is attached before the token check is sent,
    // so it sees the check's outcome.
    Connections {
        target: app.authHolder
        function onStateChanged() {
            const kind = app.authHolder.kind
            if (kind === AuthBloc.Authenticated) {
                AppRouter.go("/main/home")
                if (AppBlocs.user)
                    AppBlocs.user.load()
                if (AppBlocs.node)
                    AppBlocs.node.load()
            } else if (kind === AuthBloc.Unauthenticated) {
                AppRouter.go("/login")
            }
        }
    }

    // A failure of the connection (refused, lost, system proxies left set)
    // shows once, in the active language, over whatever page is up: one that
    // ends after its page has gone (a sign-out that stopped waiting for the
    // disconnect, a core that dies while another screen shows) still reaches
    // the user.
    Connections {
        target: app.vpnHolder
        function onStateChanged() {
            if (app.vpnHolder.raisedError !== "")
                Snacks.showError(L10n.error(app.vpnHolder.raisedError))
            // Settings left set earlier, now cleared: shown once, the same way.
            if (app.vpnHolder.raisedNotice !== "")
                Snacks.showSuccess(L10n.t(app.vpnHolder.raisedNotice))
        }
    }

    // Whether the token check is sent as soon as the view is complete. The
    // app's window sends it after its first frame instead (checkToken()).
    property bool checkTokenAtStart: true

    function checkToken() {
        if (authHolder)
            authHolder.checkAuth()
    }

    Component.onCompleted: {
        if (localeHolder)
            localeHolder.loadLocale()
        if (themeHolder)
            themeHolder.initialize()
        if (checkTokenAtStart)
            checkToken()
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.bgPrimary
        Behavior on color {
            ColorAnimation { duration: 200 }
        }
    }

    RouterView {
        id: routerView
        anchors.fill: parent
    }

    SnackHost {
        anchors.fill: parent
    }
}
