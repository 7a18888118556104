import QtQuick
import Palvenor

// The tab shell: the current tab page above the skin's bottom bar. The
// bar's mark follows the route after each change, so a tab reached by any
// other way also moves it; a tap on another item goes to its tab path.
RoutedPage {
    id: shell
    objectName: "palvenorMainPage"

    // The app-wide holders; each tab page gets the ones it declares.
    property LocaleBloc localeHolder: null
    property ThemeBloc themeHolder: null
    property AuthBloc authHolder: null
    property UserBloc userHolder: null
    property NodeBloc nodeHolder: null
    property VpnBloc vpnHolder: null
    // Where navigation goes (the app's router; tests give a recorder).
    property var router: AppRouter

    property int selectedIndex: 0
    readonly property string currentPath: routerPage !== null ? routerPage.path : ""
    readonly property var tabPageItem: tabHost.item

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

    readonly property var _forwarded: ["localeHolder", "themeHolder", "authHolder",
                                        "userHolder", "nodeHolder", "vpnHolder", "router"]

    Rectangle {
        anchors.fill: parent
        color: Theme.og.bgDeepest
    }

    ShellTabHost {
        id: tabHost
        objectName: "shellTabHost"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: bottomNav.top
        routerPage: shell.routerPage

        onLoaded: {
            for (const name of shell._forwarded) {
                if (name in item)
                    item[name] = Qt.binding(() => shell[name])
            }
        }
    }

    PalvenorOGBottomNav {
        id: bottomNav
        anchors.bottom: parent.bottom
        width: parent.width
        currentIndex: shell.selectedIndex
        onTapped: index => shell.onTabTapped(index)
    }
}
