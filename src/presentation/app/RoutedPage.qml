import QtQuick
import Palvenor

// The base of every routed page. The router view hands the page its stack
// entry; `active` is true while the page (or, for a tab page, its shell) is
// the top of the stack: page listeners act only then.
//
// The app-wide holders reach a page through properties it declares with
// these names: localeHolder, themeHolder, authHolder, userHolder, nodeHolder
// and vpnHolder. Each one the page leaves null is bound to the holder the
// root view provides (AppBlocs); one given when the page is made (a test's
// fake) stays.
FocusScope {
    id: page
    property RouterPage routerPage: null
    readonly property bool active: routerPage !== null && routerPage.active
    readonly property var query: routerPage !== null ? routerPage.query : ({})

    Component.onCompleted: {
        const provided = {
            localeHolder: "locale", themeHolder: "theme", authHolder: "auth",
            userHolder: "user", nodeHolder: "node", vpnHolder: "vpn"
        }
        for (const name in provided) {
            if (name in page && page[name] === null) {
                const key = provided[name]
                page[name] = Qt.binding(function() { return AppBlocs[key] })
            }
        }
    }
}
