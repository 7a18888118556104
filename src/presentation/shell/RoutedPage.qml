import QtQuick
import Palvenor

// The base of every routed page. The router view hands the page its stack
// entry; `active` is true while the page (or, for a tab page, its shell) is
// the top of the stack: page listeners act only then.
//
// Whoever makes a page gives it, by name and type, where navigation goes and
// the app-wide holders: the router view and the tab shell give their own (the
// root view's holders, from AppBlocs) when they make the page and again when
// one of theirs changes; a test gives doubles. A page reads the ones it needs;
// one nobody gave stays null (the router: the app's).
FocusScope {
    id: page
    property RouterPage routerPage: null
    readonly property bool active: routerPage !== null && routerPage.active
    readonly property var query: routerPage !== null ? routerPage.query : ({})

    property AppRouter router: AppRouter

    property LocaleBloc localeHolder: null
    property ThemeBloc themeHolder: null
    property AuthBloc authHolder: null
    property UserBloc userHolder: null
    property NodeBloc nodeHolder: null
    property VpnBloc vpnHolder: null
}
