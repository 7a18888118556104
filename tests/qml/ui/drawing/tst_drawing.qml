import QtQuick
import QtTest
import Palvenor

// What the scene-graph backend in use actually draws: gradient faces show
// their gradient (Qt 6.4's OpenGL path drew nothing for a gradient under a
// transparent fill colour) and curved edges are antialiased. Run on the
// software backend and, under a virtual X server, on OpenGL.
TestCase {
    id: testCase
    name: "Drawing"
    when: windowShown
    visible: true
    width: 400
    height: 400

    // A ground no face has: a face that draws nothing leaves it.
    readonly property color ground: "#FF00FF"

    Rectangle {
        id: stage
        anchors.fill: parent
        color: testCase.ground
    }

    Component {
        id: ogButton
        PalvenorOGButton { width: 300; label: "Login" }
    }
    Component {
        id: primaryButton
        PalvenorPrimaryButton { width: 300; text: "Import" }
    }
    Component {
        id: connectButton
        PalvenorConnectButton { diameter: 160; label: "Connect" }
    }
    Component {
        id: brandMark
        PalvenorBrandMark {
            width: 140
            height: 140
            startColor: Theme.brand.primaryGradientStart
            endColor: Theme.brand.primaryGradientEnd
        }
    }
    Component {
        id: disc
        Box {
            width: 140
            height: 140
            radius: 70
            hasGradient: true
            gradientStart: Theme.brand.primaryGradientStart
            gradientEnd: Theme.brand.primaryGradientEnd
        }
    }
    Component {
        id: background
        PalvenorOGBackground { width: 200; height: 200 }
    }

    function place(component) {
        const item = createTemporaryObject(component, stage, { x: 40, y: 40 })
        verify(item)
        waitForRendering(item)
        return item
    }

    // Colour c lies between a and b, channel by channel, give or take a few
    // steps of rounding.
    function between(c, a, b) {
        const inside = (v, x, y) => v >= Math.min(x, y) - 0.02 && v <= Math.max(x, y) + 0.02
        return inside(c.r, a.r, b.r) && inside(c.g, a.g, b.g) && inside(c.b, a.b, b.b)
    }

    function test_theBackendIsTheOneAskedFor() {
        if (requestedBackend === "opengl")
            compare(GraphicsInfo.api, GraphicsInfo.OpenGL)
        else
            verify(GraphicsInfo.api !== GraphicsInfo.Unknown)
    }

    // Points inside each face, clear of its label and icon.
    function test_gradientFacesAreDrawn_data() {
        return [
            { tag: "skin button", component: ogButton, fx: 0.08, fy: 0.5, from: "primary", to: "primaryDark" },
            { tag: "primary button", component: primaryButton, fx: 0.1, fy: 0.5, from: "primary", to: "primaryDark" },
            { tag: "connect disc", component: connectButton, fx: 0.3, fy: 0.3, from: "primary", to: "primaryDark" },
            { tag: "logo disc", component: brandMark, fx: 0.2, fy: 0.5, from: "primary", to: "primaryDark" },
            { tag: "page background", component: background, fx: 0.5, fy: 0.5, from: "bgDark", to: "bgDeepest" }
        ]
    }

    function test_gradientFacesAreDrawn(data) {
        const item = place(data.component)
        const from = data.from === "bgDark" ? Theme.og.bgDark : Theme.brand[data.from]
        const to = data.to === "bgDeepest" ? Theme.og.bgDeepest : Theme.brand[data.to]
        const image = grabImage(item)
        const pixel = image.pixel(Math.round(item.width * data.fx), Math.round(item.height * data.fy))
        verify(!Qt.colorEqual(pixel, testCase.ground), "nothing drawn: " + pixel)
        verify(between(pixel, from, to), pixel + " is not between " + from + " and " + to)
    }

    // A slanted edge covers some pixels of a row in part: with antialiasing
    // they blend the face into the ground; without it every pixel is one or
    // the other. Rows across the upper left of the disc, each edge pixel
    // compared with the face in the middle of its row.
    function test_curvedEdgesAreAntialiased_data() {
        return [
            { tag: "logo disc", component: brandMark },
            { tag: "rounded box", component: disc }
        ]
    }

    function test_curvedEdgesAreAntialiased(data) {
        const item = place(data.component)
        const image = grabImage(item)
        let rows = 0
        let blendedRows = 0
        for (let y = Math.round(item.height * 0.08); y < item.height * 0.3; y += 2) {
            const inner = image.pixel(Math.round(item.width / 2), y)
            let blended = false
            for (let x = 0; x < item.width / 2; x++) {
                // The ground has no green; the face has plenty.
                const share = image.pixel(x, y).g / inner.g
                if (share > 0.1 && share < 0.9)
                    blended = true
            }
            rows++
            if (blended)
                blendedRows++
        }
        verify(blendedRows >= rows / 2, "rows with a blended edge pixel: " + blendedRows + " of " + rows)
    }
}
