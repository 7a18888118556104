import QtQuick
import QtTest
import Palvenor

// The controls that draw shapes paint nothing outside the view that clips
// them once scrolled wholly out of it: the software renderer paints such a
// shape with no clip at all, over a pinned header that is not repainted.
// Scrolled frame by frame, as a flick moves, in a plain clipping Flickable
// (also inside a clipping group in it) and in a bottom sheet.
TestCase {
    id: testCase
    name: "ScrolledOutShapes"
    when: windowShown
    visible: true
    width: 400
    height: 480

    readonly property color ground: "#00FF00"
    readonly property color headerColor: "#FF0000"
    readonly property real headerHeight: 80

    Rectangle {
        anchors.fill: parent
        color: testCase.ground
    }

    Component {
        id: box
        Box {
            width: 300
            height: 90
            radius: 24
            hasGradient: true
            gradientStart: Theme.brand.primaryGradientStart
            gradientEnd: Theme.brand.primaryGradientEnd
            borderColor: "white"
            borderWidth: 1
        }
    }
    Component {
        id: shadow
        // Its rings reach 24 beyond it, further than the view's edge when
        // the inner ones are already out.
        SoftShadow {
            width: 300
            height: 90
            cornerRadius: 20
            color: "black"
            blur: 24
            offsetY: 10
        }
    }
    Component {
        id: spinner
        Spinner {
            width: 60
            height: 60
            strokeWidth: 6
            // Still, so that grabs taken apart compare.
            running: false
        }
    }
    Component {
        id: card
        PalvenorCard {
            width: 300
            height: 90
        }
    }
    Component {
        id: stripedCard
        ZentarCard {
            width: 300
            height: 90
            accentStripe: true
        }
    }
    Component {
        id: authLogo
        // No asset: the drawn mark stands in.
        PalvenorAuthLogo {
            width: 90
            height: 90
            source: ""
        }
    }

    Component {
        id: scrollerComponent
        Item {
            id: scene
            anchors.fill: parent
            property alias flickable: flick
            property alias slot: slot
            property bool grouped: false
            Flickable {
                id: flick
                y: testCase.headerHeight
                width: parent.width
                height: parent.height - testCase.headerHeight
                clip: true
                contentWidth: width
                contentHeight: 2000
                // The group clips only when the case asks for it.
                Item {
                    id: group
                    x: 20
                    y: 40
                    width: 360
                    height: 200
                    clip: scene.grouped
                    Item {
                        id: slot
                        x: 20
                        y: 40
                        width: 320
                        height: 120
                    }
                }
            }
            Rectangle {
                width: parent.width
                height: testCase.headerHeight
                color: testCase.headerColor
            }
        }
    }

    Component {
        id: sheetComponent
        BottomSheet {
            property alias slot: slot
            Item {
                width: parent ? parent.width : 0
                height: 1400
                Item {
                    id: slot
                    x: 40
                    y: 40
                    width: 320
                    height: 120
                }
            }
        }
    }

    readonly property var controls: [
        { tag: "box", component: box },
        { tag: "shadow", component: shadow },
        { tag: "spinner", component: spinner },
        { tag: "card", component: card },
        { tag: "striped card", component: stripedCard },
        { tag: "drawn logo", component: authLogo }
    ]

    // Pixels of rows [top, bottom) that differ between two grabs, with the
    // first one.
    function changed(before, after, top, bottom) {
        let count = 0
        let first = ""
        for (let y = Math.max(0, top); y < bottom; ++y) {
            for (let x = 0; x < testCase.width; ++x) {
                if (!Qt.colorEqual(before.pixel(x, y), after.pixel(x, y))) {
                    if (count++ === 0)
                        first = x + "," + y + ": " + before.pixel(x, y) + " then " + after.pixel(x, y)
                }
            }
        }
        return { count: count, first: first }
    }

    // Moves the view's content from its top to `to`, frame by frame.
    function scrollTo(flick, to) {
        const from = flick.contentY
        for (let step = 1; step <= 10; ++step) {
            flick.contentY = from + (to - from) * step / 10
            waitForRendering(testCase)
        }
    }

    function test_paintsNothingOutsideItsFlickable_data() {
        const rows = []
        for (const control of controls) {
            rows.push({ tag: control.tag, component: control.component, grouped: false })
            rows.push({ tag: control.tag + " in a clipping group", component: control.component, grouped: true })
        }
        return rows
    }

    function test_paintsNothingOutsideItsFlickable(data) {
        const scene = createTemporaryObject(scrollerComponent, testCase, { grouped: data.grouped })
        const control = createTemporaryObject(data.component, scene.slot)
        verify(control !== null)
        waitForRendering(testCase)
        const before = grabImage(testCase)

        // Half out at the top: the half still in the view is drawn.
        const half = scene.slot.mapToItem(scene.flickable.contentItem, 0, control.height / 2).y
        scrollTo(scene.flickable, half)
        const halfway = grabImage(testCase)
        const top = Math.ceil(testCase.headerHeight)
        verify(changed(before, halfway, top, top + 6).count > 0, "the half in the view is not drawn")

        // Wholly out, shadows included, and past; then back.
        scrollTo(scene.flickable, half + control.height / 2 + 60)
        scrollTo(scene.flickable, 600)
        const out = grabImage(testCase)
        const header = changed(before, out, 0, top)
        verify(header.count === 0, header.count + " pixels of the header changed, first at " + header.first)

        scrollTo(scene.flickable, 0)
        const back = changed(before, grabImage(testCase), 0, testCase.height)
        verify(back.count === 0, back.count + " pixels differ after scrolling back, first at " + back.first)
    }

    function test_paintsNothingOutsideItsBottomSheet_data() {
        return controls
    }

    function test_paintsNothingOutsideItsBottomSheet(data) {
        const sheet = createTemporaryObject(sheetComponent, testCase)
        const control = createTemporaryObject(data.component, sheet.slot)
        verify(control !== null)
        sheet.open()
        tryCompare(sheet, "position", 1)
        waitForRendering(testCase)
        const flick = sheet.contentItem
        verify(flick.contentHeight > flick.height, "the sheet does not scroll")
        const before = grabImage(testCase)
        const sheetTop = Math.floor(flick.mapToItem(null, 0, 0).y)
        verify(sheetTop > 10, "no room above the sheet")

        scrollTo(flick, sheet.slot.y + control.height + 60)
        scrollTo(flick, 600)
        const above = changed(before, grabImage(testCase), 0, sheetTop)
        verify(above.count === 0, above.count + " pixels above the sheet changed, first at " + above.first)
        sheet.close()
        tryCompare(sheet, "position", 0)
    }
}
