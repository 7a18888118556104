import QtQuick
import QtTest
import Palvenor

TestCase {
    id: testCase
    name: "RouterView"
    when: windowShown
    visible: true
    width: 400
    height: 600

    Component {
        id: viewComponent
        RouterView {
            width: 400
            height: 600
        }
    }

    function init() {
        AppRouter.go("/splash")
    }

    function settle(view) {
        tryCompare(view, "busy", false)
    }

    function test_followsGoPushAndPop() {
        const view = createTemporaryObject(viewComponent, testCase)
        settle(view)
        compare(view.depth, 1)
        compare(view.currentItem.routerPage.path, "/splash")

        AppRouter.go("/login")
        settle(view)
        compare(view.depth, 1)
        const login = view.currentItem
        compare(login.routerPage.path, "/login")
        verify(login.active)

        AppRouter.push("/register")
        settle(view)
        compare(view.depth, 2)
        compare(view.currentItem.routerPage.path, "/register")
        verify(!login.active)

        verify(AppRouter.pop())
        settle(view)
        compare(view.depth, 1)
        // The page under the popped one is the same item, not a new one.
        verify(view.currentItem === login)
        verify(login.active)
    }

    function test_theQueryReachesThePage() {
        const view = createTemporaryObject(viewComponent, testCase)
        AppRouter.push("/support?tab=tickets&action=new")
        settle(view)
        compare(view.currentItem.query.action, "new")
        compare(view.currentItem.query.tab, "tickets")
        AppRouter.push("/support")
        settle(view)
        compare(view.currentItem.query.action, undefined)
    }

    function test_theShellStaysWhileItsTabChanges() {
        const view = createTemporaryObject(viewComponent, testCase)
        AppRouter.go("/main/home")
        settle(view)
        const shell = view.currentItem
        compare(shell.objectName, "shellPage")
        const host = findChild(shell, "shellTabHost")
        tryVerify(() => host.item !== null)
        const home = host.item
        compare(home.builtFor, "/main/home")

        AppRouter.go("/main/nodes")
        settle(view)
        verify(view.currentItem === shell)
        tryVerify(() => host.item !== home)
        compare(host.item.builtFor, "/main/nodes")

        // Back to a tab: its page is built anew.
        AppRouter.go("/main/home")
        tryVerify(() => host.item !== null && host.item.builtFor === "/main/home")
        verify(host.item !== home)

        // A page pushed over the shell covers it; popping returns to the tab.
        AppRouter.push("/login")
        settle(view)
        compare(view.depth, 2)
        verify(!host.item.active)
        AppRouter.pop()
        settle(view)
        verify(view.currentItem === shell)
        verify(host.item.active)
    }

    function test_unknownPathsShowTheNotFoundPage() {
        const view = createTemporaryObject(viewComponent, testCase)
        AppRouter.go("/nowhere?x=1")
        settle(view)
        compare(view.currentItem.objectName, "notFoundPage")
        compare(findChild(view.currentItem, "notFoundLocation").text, "/nowhere?x=1")
        compare(findChild(view.currentItem, "notFoundTitle").text, "Page Not Found")

        // Nothing below it: the button starts over at the first screen.
        compare(findChild(view.currentItem, "primaryButtonLabel").text, "Back")
        mouseClick(findChild(view.currentItem, "primaryButtonArea"))
        settle(view)
        compare(AppRouter.path, "/splash")
        compare(view.currentItem.routerPage.path, "/splash")
    }

    // Pushed over a page, the button goes back to it.
    function test_theNotFoundPageGoesBack() {
        const view = createTemporaryObject(viewComponent, testCase)
        AppRouter.go("/login")
        AppRouter.push("/nowhere")
        settle(view)
        compare(view.depth, 2)
        compare(view.currentItem.objectName, "notFoundPage")

        mouseClick(findChild(view.currentItem, "primaryButtonArea"))
        settle(view)
        compare(view.depth, 1)
        compare(AppRouter.path, "/login")
    }

    function test_goReplacesADeepStack() {
        const view = createTemporaryObject(viewComponent, testCase)
        AppRouter.push("/login")
        AppRouter.push("/register")
        settle(view)
        compare(view.depth, 3)
        AppRouter.go("/login")
        settle(view)
        compare(view.depth, 1)
        compare(view.currentItem.routerPage.path, "/login")
    }
}
