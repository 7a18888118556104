import QtQuick
import QtTest
import Palvenor
import PalvenorTest

TestCase {
    id: testCase
    name: "Import"
    when: windowShown
    visible: true
    width: 400
    height: 760

    Component {
        id: qrComponent
        QRImportPage {
            width: 400
            height: 760
        }
    }
    Component {
        id: urlComponent
        URLImportPage {
            width: 400
            height: 760
        }
    }
    Component { id: routerComponent; FakeRouter {} }
    Component { id: clipboardComponent; FakeClipboard {} }
    Component { id: localeComponent; FakeLocaleBloc {} }

    SignalSpy {
        id: snacks
        target: Snacks
        signalName: "requested"
    }

    function initTestCase() {
        Localization.language = "en"
    }

    function init() {
        snacks.clear()
    }

    function makePage(component) {
        return createTemporaryObject(component, testCase, {
            router: createTemporaryObject(routerComponent, testCase),
            localeHolder: createTemporaryObject(localeComponent, testCase)
        })
    }

    function makeUrlPage(clipboardText) {
        const clipboard = createTemporaryObject(clipboardComponent, testCase, { text: clipboardText })
        const page = createTemporaryObject(urlComponent, testCase, {
            router: createTemporaryObject(routerComponent, testCase), clipboard: clipboard,
            localeHolder: createTemporaryObject(localeComponent, testCase)
        })
        verify(page !== null)
        return page
    }

    function test_scanButtons() {
        const page = makePage(qrComponent)
        const flash = findChild(page, "qrImportFlash")
        verify(!flash.active)
        mouseClick(findChild(flash, "qrImportButtonBox"))
        verify(flash.active)
        mouseClick(findChild(flash, "qrImportButtonBox"))
        verify(!flash.active)
        // "Gallery" does nothing.
        mouseClick(findChild(findChild(page, "qrImportGallery"), "qrImportButtonBox"))
        compare(page.router.calls, [])
        mouseClick(findChild(findChild(page, "qrImportLink"), "qrImportButtonBox"))
        compare(page.router.calls, ["push /url-import"])
    }

    function test_backPops_data() {
        return [{ tag: "scan", component: qrComponent }, { tag: "link", component: urlComponent }]
    }

    function test_backPops(data) {
        const page = makePage(data.component)
        mouseClick(findChild(page, "appBarBackArea"))
        compare(page.router.calls, ["pop"])
    }

    function test_scanLineMoves() {
        const page = makePage(qrComponent)
        const line = findChild(page, "qrImportScanLine")
        const first = line.y
        tryVerify(() => line.y !== first)
        verify(line.y >= 0 && line.y <= 260)
    }

    function test_pasteReplacesTheBox_data() {
        return [
            { tag: "text replaces", clipboard: "https://panel.example/sub?token=1", typed: "typed",
              after: "https://panel.example/sub?token=1" },
            { tag: "empty clipboard keeps", clipboard: "", typed: "typed", after: "typed" }
        ]
    }

    function test_pasteReplacesTheBox(data) {
        const page = makeUrlPage(data.clipboard)
        findChild(page, "urlImportField").text = data.typed
        mouseClick(findChild(page, "urlImportPaste"))
        compare(findChild(page, "urlImportField").text, data.after)
    }

    // A press anywhere in the link box, below the text and on the box's
    // inset too, gives the field the focus: what is typed next lands in it,
    // after what it held.
    function test_pressInTheBoxFocusesTheField_data() {
        const link = "https://panel.example/sub"
        const longLink = "https://panel.example.com/api/v1/client/subscribe?token=3f9c2a7d41e8b6a03f9c2a7d41e8b6a0"
        return [
            { tag: "empty, lower half", text: "", at: box => Qt.point(box.width / 2, box.height * 0.75) },
            { tag: "empty, bottom inset", text: "", at: box => Qt.point(box.width / 2, box.height - 6) },
            { tag: "empty, left inset low", text: "", at: box => Qt.point(6, box.height * 0.8) },
            { tag: "a link, lower half", text: link, at: box => Qt.point(box.width * 0.85, box.height * 0.7) },
            { tag: "a wrapped link, right inset", text: longLink, at: box => Qt.point(box.width - 6, box.height - 30) }
        ]
    }

    function test_pressInTheBoxFocusesTheField(data) {
        const page = makeUrlPage("")
        const box = findChild(page, "urlImportBox")
        const field = findChild(page, "urlImportField")
        field.text = data.text
        verify(!field.activeFocus)
        const at = data.at(box)
        mouseClick(box, at.x, at.y)
        verify(field.activeFocus, "the field has no focus")
        keyClick(Qt.Key_A)
        keyClick(Qt.Key_B)
        compare(field.text, data.text + "ab")
        verify(!findChild(page, "urlImportHint").visible)
        // A long link still wraps inside the box.
        verify(field.contentWidth <= field.width + 0.5)
    }

    // Typing past the box's height scrolls the field so the caret's line
    // stays in sight, and moving the caret back to the start scrolls back.
    function test_caretStaysInSight() {
        const page = makeUrlPage("")
        const box = findChild(page, "urlImportBox")
        const field = findChild(page, "urlImportField")
        const scroller = findChild(page, "urlImportLinkScroller")
        mouseClick(box, box.width / 2, box.height / 2)
        verify(field.activeFocus)
        const inSight = () => field.cursorRectangle.y >= scroller.contentY - 0.5
                && field.cursorRectangle.y + field.cursorRectangle.height <= scroller.contentY + scroller.height + 0.5
        for (let line = 0; line < 12; ++line) {
            keyClick(Qt.Key_X)
            keyClick(Qt.Key_Return)
            verify(inSight(), "line " + line + ": the caret is out of sight")
        }
        verify(field.contentHeight > scroller.height, "the text is not taller than the box")
        verify(scroller.contentY > 0)
        keyClick(Qt.Key_Home, Qt.ControlModifier)
        compare(field.cursorPosition, 0)
        verify(inSight(), "the caret at the start is out of sight")
        compare(scroller.contentY, 0)
    }

    function test_importBlankShowsASnack_data() {
        return [
            { tag: "empty", text: "", snack: true },
            { tag: "blanks and line breaks", text: "  \n\t \n", snack: true },
            { tag: "a link", text: "https://panel.example/sub", snack: false },
            { tag: "anything else", text: " x ", snack: false }
        ]
    }

    function test_importBlankShowsASnack(data) {
        const page = makeUrlPage("")
        findChild(page, "urlImportField").text = data.text
        mouseClick(findChild(findChild(page, "urlImportButton"), "primaryButtonArea"))
        compare(snacks.count, data.snack ? 1 : 0)
        if (data.snack) {
            compare(snacks.signalArguments[0][0], "Please enter subscription link")
            verify(Qt.colorEqual(snacks.signalArguments[0][1], "#FF6B7D"))
        }
        // Nothing else happens: the box keeps its text and nobody navigates.
        compare(findChild(page, "urlImportField").text, data.text)
        compare(page.router.calls, [])
    }

    function test_snackTextFollowsTheLanguage() {
        Localization.language = "zh_TW"
        const page = makeUrlPage("")
        mouseClick(findChild(findChild(page, "urlImportButton"), "primaryButtonArea"))
        compare(snacks.signalArguments[0][0], "請輸入訂閱連結")
        Localization.language = "en"
    }
}
