import QtQuick
import Palvenor

// Inside a shell page: shows the shell's current tab. A new tab page is
// built on each visit; the tab page gets the shell's entry as `routerPage`.
Loader {
    id: host
    objectName: "shellTabHost"

    property RouterPage routerPage: null
    readonly property url tabPage: routerPage !== null ? routerPage.tabPage : ""
    // Any change of tab, even between two tabs drawn by the same file,
    // builds the page anew.
    readonly property string tabLocation: routerPage !== null ? routerPage.location : ""

    onTabLocationChanged: load()
    Component.onCompleted: load()

    function load() {
        if (String(tabPage) === "")
            source = ""
        else
            setSource(tabPage, { routerPage: routerPage })
    }
}
