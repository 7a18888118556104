import QtQuick
import Palvenor

// The tab shell: the current tab page above the skin's bottom bar. The
// bar's mark follows the route after each change, so a tab reached by any
// other way also moves it; a tap on another item goes to its tab path.
RoutedPage {
    id: shell
    objectName: "palvenorMainPage"

    property int selectedIndex: 0
    readonly property string currentPath: routerPage !== null ? routerPage.path : ""
    readonly property RoutedPage tabPageItem: tabHost.page

    // The route is followed once the event loop turns, after the changes
    // that came with it have landed.
    onCurrentPathChanged: followLater.restart()
    Component.onCompleted: followLater.restart()

    Timer {
        id: followLater
        interval: 0
        onTriggered: shell.followRoute()
    }

    function followRoute() {
        const index = PalvenorHomeLogic.tabIndex(currentPath)
        if (index >= 0 && index !== selectedIndex)
            selectedIndex = index
    }

    function onTabTapped(index: int) {
        if (index === selectedIndex)
            return
        selectedIndex = index
        router.go(PalvenorHomeLogic.tabRoute(index))
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.og.bgDeepest
    }

    // The tab page ends at the bar: nothing of it draws below.
    ShellTabHost {
        id: tabHost
        objectName: "shellTabHost"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: bottomNav.top
        clip: true
        routerPage: shell.routerPage
        // The tab page gets the shell's router and holders.
        router: shell.router
        localeHolder: shell.localeHolder
        themeHolder: shell.themeHolder
        authHolder: shell.authHolder
        userHolder: shell.userHolder
        nodeHolder: shell.nodeHolder
        vpnHolder: shell.vpnHolder
    }

    PalvenorOGBottomNav {
        id: bottomNav
        anchors.bottom: parent.bottom
        width: parent.width
        currentIndex: shell.selectedIndex
        onTapped: index => shell.onTabTapped(index)
    }

    // While this shell shows, snack bars stand above its bar.
    Binding {
        target: Snacks
        property: "bottomInset"
        value: bottomNav.height
        when: shell.active
        restoreMode: Binding.RestoreValue
    }
    Component.onDestruction: {
        if (shell.active)
            Snacks.bottomInset = 0
    }
}
