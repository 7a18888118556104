import QtQuick
import QtQuick.Controls.Basic
import Palvenor

// The page stack on screen: follows AppRouter's pages, keeping the item of
// every entry that stays, popping the ones that went and pushing the new
// ones. Each page gets its entry as `routerPage`, and the router and the
// holders below (RoutedPage); a holder that changes later is handed to every
// page in the stack.
StackView {
    id: view
    objectName: "routerView"

    property AppRouter router: AppRouter

    // The app-wide holders the root view provides.
    property LocaleBloc localeHolder: AppBlocs.locale
    property ThemeBloc themeHolder: AppBlocs.theme
    property AuthBloc authHolder: AppBlocs.auth
    property UserBloc userHolder: AppBlocs.user
    property NodeBloc nodeHolder: AppBlocs.node
    property VpnBloc vpnHolder: AppBlocs.vpn

    onRouterChanged: supplyAll()
    onLocaleHolderChanged: supplyAll()
    onThemeHolderChanged: supplyAll()
    onAuthHolderChanged: supplyAll()
    onUserHolderChanged: supplyAll()
    onNodeHolderChanged: supplyAll()
    onVpnHolderChanged: supplyAll()

    // What a new page is made with.
    function pageProperties(entry: RouterPage): var {
        return {
            routerPage: entry,
            router: view.router,
            localeHolder: view.localeHolder,
            themeHolder: view.themeHolder,
            authHolder: view.authHolder,
            userHolder: view.userHolder,
            nodeHolder: view.nodeHolder,
            vpnHolder: view.vpnHolder
        }
    }

    // Hands a page made earlier what the view holds now.
    function supply(page: RoutedPage) {
        if (page === null)
            return
        page.router = view.router
        page.localeHolder = view.localeHolder
        page.themeHolder = view.themeHolder
        page.authHolder = view.authHolder
        page.userHolder = view.userHolder
        page.nodeHolder = view.nodeHolder
        page.vpnHolder = view.vpnHolder
    }

    function supplyAll() {
        for (let i = 0; i < depth; i++)
            supply(get(i, StackView.DontLoad) as RoutedPage)
    }

    function sync() {
        // Qt 6.4's type registrar writes a QList<RouterPage *> property as a
        // type name qmllint cannot resolve; the list itself is fine.
        // qmllint disable type
        const pages = router ? router.pages : []
        // qmllint enable type
        let kept = 0
        while (kept < depth && kept < pages.length) {
            const item = get(kept, StackView.DontLoad)
            if (!item || item.routerPage !== pages[kept])
                break
            kept++
        }
        if (kept === depth && kept === pages.length)
            return
        const animate = depth > 0
        if (kept === 0) {
            // A new bottom: the whole stack is replaced.
            const items = []
            for (let i = 0; i < pages.length; i++)
                items.push(pages[i].page, pageProperties(pages[i]))
            if (depth > 0)
                replace(null, items, animate ? StackView.ReplaceTransition : StackView.Immediate)
            else
                push(items, StackView.Immediate)
            return
        }
        if (depth > kept)
            pop(get(kept - 1, StackView.DontLoad), kept === pages.length ? StackView.PopTransition : StackView.Immediate)
        for (let i = kept; i < pages.length; i++)
            push(pages[i].page, pageProperties(pages[i]), i === pages.length - 1 ? StackView.PushTransition : StackView.Immediate)
    }

    Connections {
        target: view.router
        function onPagesChanged() { view.sync() }
    }

    Component.onCompleted: sync()
}
