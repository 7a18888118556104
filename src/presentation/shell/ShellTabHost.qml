import QtQuick
import Palvenor

// Inside a shell page: shows the shell's current tab. A new tab page is
// built on each visit; the tab page gets the shell's entry as `routerPage`,
// and the router and the holders below (RoutedPage), which the shell gives;
// a holder that changes later is handed to the page shown.
Loader {
    id: host
    objectName: "shellTabHost"

    property RouterPage routerPage: null
    readonly property url tabPage: routerPage !== null ? routerPage.tabPage : ""
    // Any change of tab, even between two tabs drawn by the same file,
    // builds the page anew.
    readonly property string tabLocation: routerPage !== null ? routerPage.location : ""

    property AppRouter router: AppRouter
    property LocaleBloc localeHolder: null
    property ThemeBloc themeHolder: null
    property AuthBloc authHolder: null
    property UserBloc userHolder: null
    property NodeBloc nodeHolder: null
    property VpnBloc vpnHolder: null

    // The tab page shown, null while there is none.
    readonly property RoutedPage page: item as RoutedPage

    onTabLocationChanged: load()
    Component.onCompleted: load()

    onRouterChanged: if (page !== null) page.router = router
    onLocaleHolderChanged: if (page !== null) page.localeHolder = localeHolder
    onThemeHolderChanged: if (page !== null) page.themeHolder = themeHolder
    onAuthHolderChanged: if (page !== null) page.authHolder = authHolder
    onUserHolderChanged: if (page !== null) page.userHolder = userHolder
    onNodeHolderChanged: if (page !== null) page.nodeHolder = nodeHolder
    onVpnHolderChanged: if (page !== null) page.vpnHolder = vpnHolder

    function load() {
        if (String(tabPage) === "") {
            source = ""
            return
        }
        setSource(tabPage, {
            routerPage: routerPage,
            router: router,
            localeHolder: localeHolder,
            themeHolder: themeHolder,
            authHolder: authHolder,
            userHolder: userHolder,
            nodeHolder: nodeHolder,
            vpnHolder: vpnHolder
        })
    }
}
