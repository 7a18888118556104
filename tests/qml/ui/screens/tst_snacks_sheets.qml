import QtQuick
import QtTest
import Palvenor

TestCase {
    id: testCase
    name: "SnacksSheetsPull"
    when: windowShown
    visible: true
    width: 400
    height: 600

    Component {
        id: hostComponent
        SnackHost {
            width: 400
            height: 600
        }
    }

    Component {
        id: sheetComponent
        BottomSheet {
            Rectangle {
                objectName: "sheetContent"
                width: parent.width
                height: 120
                color: "red"
            }
        }
    }

    Component {
        id: listComponent
        Item {
            width: 400
            height: 600
            property alias list: list
            property alias pull: pull
            ListView {
                id: list
                anchors.fill: parent
                model: 40
                delegate: Rectangle { width: 400; height: 40; color: index % 2 ? "#222" : "#333" }
            }
            PullToRefresh {
                id: pull
                target: list
            }
        }
    }

    SignalSpy {
        id: refreshSpy
        signalName: "refresh"
    }

    SignalSpy {
        id: openedSpy
        target: LinkOpener
        signalName: "opened"
    }

    function test_snackBarsShowOneAtATime() {
        const host = createTemporaryObject(hostComponent, testCase)
        const bar = findChild(host, "snackBar")
        verify(!bar.visible)

        Snacks.showError("first")
        compare(host.currentText, "first")
        verify(bar.visible)
        verify(Qt.colorEqual(bar.color, "#FF6B7D"))

        Snacks.showSuccess("second")
        compare(host.currentText, "first")
        compare(host.pending, 1)

        Snacks.hideCurrent()
        compare(host.currentText, "second")
        verify(Qt.colorEqual(bar.color, "#3BE38F"))

        // A plain one takes the theme's snack-bar colours.
        Snacks.hideCurrent()
        Snacks.showPlain("plain")
        verify(Qt.colorEqual(bar.color, Theme.data.snackBar.background))
        compare(findChild(host, "snackBarText").text, "plain")
    }

    // A page with a button along the bottom and the window's snack host over
    // it.
    Component {
        id: pageWithHostComponent
        Item {
            width: 400
            height: 600
            property alias button: button
            property alias host: host
            property int clicks: 0
            MouseArea {
                id: button
                objectName: "pageButton"
                x: 16
                y: 520
                width: 368
                height: 64
                onClicked: parent.clicks++
            }
            SnackHost {
                id: host
                anchors.fill: parent
            }
        }
    }

    function test_aClickBesideTheSnackBarReachesThePage() {
        const page = createTemporaryObject(pageWithHostComponent, testCase)
        Snacks.showError("Please select a server first")
        const bar = findChild(page.host, "snackBar")
        verify(bar.visible)
        const barTop = bar.mapToItem(page, 0, 0).y
        verify(barTop > page.button.y, "the bar is meant to lie over the button's upper part")
        // Above the bar, on the button: the page takes the click, the snack
        // bar stays.
        mouseClick(page, 200, page.button.y + 4)
        compare(page.clicks, 1)
        compare(page.host.currentText, "Please select a server first")
        // On the bar: the bar takes it and goes.
        mouseClick(bar)
        compare(page.clicks, 1)
        compare(page.host.currentText, "")
    }

    function test_snackBarsStandAboveTheBottomBar() {
        const page = createTemporaryObject(pageWithHostComponent, testCase)
        Snacks.showPlain("Saved")
        const bar = findChild(page.host, "snackBar")
        compare(bar.mapToItem(page, 0, bar.height).y, page.height - 16)
        Snacks.bottomInset = 77
        compare(bar.mapToItem(page, 0, bar.height).y, page.height - 77 - 16)
        Snacks.bottomInset = 0
        Snacks.hideCurrent()
    }

    function test_aSnackBarGoesAfterItsTimeAndSurvivesNavigation() {
        const host = createTemporaryObject(hostComponent, testCase)
        Snacks.show("short", Snacks.errorColor, "transparent", 150)
        AppRouter.go("/login")
        compare(host.currentText, "short")
        tryCompare(host, "currentText", "", 2000)
        verify(!findChild(host, "snackBar").visible)
    }

    function test_bottomSheetOpensAndCloses() {
        const sheet = createTemporaryObject(sheetComponent, testCase)
        sheet.open()
        tryCompare(sheet, "opened", true)
        const content = findChild(sheet.contentItem, "sheetContent")
        verify(content.visible)
        compare(sheet.height, 120)
        sheet.close()
        tryCompare(sheet, "visible", false)
    }

    function drag(list, distance) {
        const x = list.width / 2
        let y = 100
        mousePress(list, x, y)
        for (let i = 0; i < 12; i++) {
            y += distance / 12
            mouseMove(list, x, y, 16)
        }
        mouseRelease(list, x, y)
    }

    function test_pullingPastTheTopAsksForARefresh() {
        const view = createTemporaryObject(listComponent, testCase)
        refreshSpy.target = view.pull
        refreshSpy.clear()

        drag(view.list, 40) // not far enough
        tryCompare(view.list, "verticalOvershoot", 0)
        compare(refreshSpy.count, 0)

        drag(view.list, 300)
        tryCompare(refreshSpy, "count", 1)
        tryCompare(view.list, "verticalOvershoot", 0)
        // The indicator ends at once when nobody holds it.
        tryCompare(view.pull, "visible", false)
    }

    function test_pullingUpDoesNotRefresh() {
        const view = createTemporaryObject(listComponent, testCase)
        refreshSpy.target = view.pull
        refreshSpy.clear()
        drag(view.list, -300)
        wait(50)
        compare(refreshSpy.count, 0)
    }

    function test_linkOpenerOpensOnlyWebMailAndTelegramLinks() {
        openedSpy.clear()
        verify(LinkOpener.open("https://palvenor.example"))
        verify(!LinkOpener.open("file:///etc/hosts"))
        compare(openedSpy.count, 1)
    }
}
