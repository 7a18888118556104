import QtQuick
import QtTest
import Palvenor
import PalvenorTest

TestCase {
    id: testCase
    name: "PalvenorTabShell"
    when: windowShown
    visible: true
    width: 400
    height: 720

    Component {
        id: shellComponent
        PalvenorMainPage {
            width: 400
            height: 720
        }
    }
    Component {
        id: routerComponent
        FakeRouter {}
    }
    Component { id: userComponent; FakeUserBloc {} }
    Component { id: nodeComponent; FakeNodeBloc {} }
    Component { id: vpnComponent; FakeVpnBloc {} }

    function initTestCase() {
        Localization.language = "en"
    }

    function makeShell(location, extra) {
        AppRouter.go(location)
        const router = createTemporaryObject(routerComponent, testCase)
        const props = Object.assign({ routerPage: AppRouter.currentPage, router: router }, extra || {})
        const shell = createTemporaryObject(shellComponent, testCase, props)
        verify(shell !== null)
        return shell
    }

    function test_markFollowsTheRoute() {
        const shell = makeShell("/main/nodes")
        // The mark moves after the frame, not during it.
        tryCompare(shell, "selectedIndex", 1)
        const bar = findChild(shell, "bottomNav")
        compare(bar.currentIndex, 1)

        AppRouter.go("/main/settings")
        tryCompare(shell, "selectedIndex", 3)
        compare(bar.currentIndex, 3)
        AppRouter.go("/main/home")
        tryCompare(shell, "selectedIndex", 0)
        // The shell stays the same page while its tab changes.
        compare(shell.routerPage, AppRouter.currentPage)
    }

    function test_taps_data() {
        return [
            { tag: "home to nodes", tap: 1, calls: ["go /main/nodes"], index: 1 },
            { tag: "home to subscription", tap: 2, calls: ["go /main/subscription"], index: 2 },
            { tag: "home to settings", tap: 3, calls: ["go /main/settings"], index: 3 },
            { tag: "home again", tap: 0, calls: [], index: 0 }
        ]
    }

    function test_taps(data) {
        const shell = makeShell("/main/home")
        tryCompare(shell, "selectedIndex", 0)
        mouseClick(findChild(shell, "bottomNavArea" + data.tap))
        compare(shell.router.calls, data.calls)
        compare(shell.selectedIndex, data.index)
        compare(findChild(shell, "bottomNav").currentIndex, data.index)
    }

    function test_tappingTheMarkedItemAgainDoesNothing() {
        const shell = makeShell("/main/home")
        mouseClick(findChild(shell, "bottomNavArea1"))
        mouseClick(findChild(shell, "bottomNavArea1"))
        compare(shell.router.calls, ["go /main/nodes"])
    }

    function test_tabPagesGetTheHoldersTheyDeclare() {
        const user = createTemporaryObject(userComponent, testCase)
        const nodes = createTemporaryObject(nodeComponent, testCase)
        const vpn = createTemporaryObject(vpnComponent, testCase)
        const shell = makeShell("/main/home", { userHolder: user, nodeHolder: nodes, vpnHolder: vpn })
        tryVerify(() => shell.tabPageItem !== null && shell.tabPageItem.objectName === "palvenorHomePage")
        const home = shell.tabPageItem
        verify(home.userHolder === user)
        verify(home.nodeHolder === nodes)
        verify(home.vpnHolder === vpn)
        verify(home.router === shell.router)

        // A holder handed to the shell later reaches the page too.
        const otherVpn = createTemporaryObject(vpnComponent, testCase)
        shell.vpnHolder = otherVpn
        verify(home.vpnHolder === otherVpn)

        AppRouter.go("/main/nodes")
        tryVerify(() => shell.tabPageItem !== null && shell.tabPageItem.objectName === "palvenorNodesPage")
        verify(shell.tabPageItem.nodeHolder === nodes)
        verify(shell.tabPageItem.vpnHolder === otherVpn)
    }

    function test_theOtherTabsShowTheirScreens_data() {
        return [
            { tag: "subscription", location: "/main/subscription", page: "subscriptionPage" },
            { tag: "settings", location: "/main/settings", page: "settingsPage" }
        ]
    }
    function test_theOtherTabsShowTheirScreens(data) {
        const shell = makeShell(data.location)
        tryVerify(() => shell.tabPageItem !== null && shell.tabPageItem.objectName === data.page)
    }
}
