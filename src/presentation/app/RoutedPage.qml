import QtQuick
import Palvenor

// The base of every routed page. The router view hands the page its stack
// entry; `active` is true while the page (or, for a tab page, its shell) is
// the top of the stack: page listeners act only then.
FocusScope {
    id: page
    property RouterPage routerPage: null
    readonly property bool active: routerPage !== null && routerPage.active
    readonly property var query: routerPage !== null ? routerPage.query : ({})
}
