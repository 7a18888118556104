import QtQuick
import QtTest
import Palvenor
import PalvenorTest

// The tab bar stays as drawn while a tab page's cards scroll under it,
// frame by frame, to the page's end and back: nothing of the page is painted
// over the bar.
TestCase {
    id: testCase
    name: "PalvenorTabBarDrawing"
    when: windowShown
    visible: true
    width: 400
    height: 480

    Component {
        id: shellComponent
        PalvenorMainPage {
            width: 400
            height: 480
        }
    }
    Component { id: routerComponent; FakeRouter {} }

    function initTestCase() {
        Localization.language = "en"
    }

    // Pixels of the rows [top, height) that differ between two grabs.
    function changed(before, after, top) {
        let count = 0
        let first = ""
        for (let y = top; y < testCase.height; ++y) {
            for (let x = 0; x < testCase.width; ++x) {
                if (!Qt.colorEqual(before.pixel(x, y), after.pixel(x, y)) && count++ === 0)
                    first = x + "," + y + ": " + before.pixel(x, y) + " then " + after.pixel(x, y)
            }
        }
        return { count: count, first: first }
    }

    function test_pageScrollsUnderTheBar() {
        AppRouter.go("/main/settings")
        const shell = createTemporaryObject(shellComponent, testCase, {
            routerPage: AppRouter.currentPage,
            router: createTemporaryObject(routerComponent, testCase)
        })
        verify(shell !== null)
        tryVerify(() => shell.tabPageItem !== null && shell.tabPageItem.objectName === "settingsPage")
        const scroller = findChild(shell.tabPageItem, "settingsScroller")
        const bar = findChild(shell, "bottomNav")
        const barTop = Math.floor(bar.mapToItem(testCase, 0, 0).y)
        const end = scroller.contentHeight - scroller.height
        verify(end > 200, "the page does not scroll far enough: " + end)
        waitForRendering(testCase)
        const before = grabImage(testCase)

        for (const to of [end, 0]) {
            const from = scroller.contentY
            for (let step = 1; step <= 24; ++step) {
                scroller.contentY = from + (to - from) * step / 24
                waitForRendering(testCase)
                const now = changed(before, grabImage(testCase), barTop)
                compare(now.count, 0, "at " + scroller.contentY + " the bar changed (" + now.first + ")")
            }
        }
    }
}
