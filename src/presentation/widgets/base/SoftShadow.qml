import QtQuick
import QtQuick.Shapes
import Palvenor

// Delegates here read the enclosing item by its id. Qt 6.4's qmllint cannot
// check that (it needs `pragma ComponentBehavior: Bound`, from Qt 6.5), so
// its unqualified-access check is off in this file.
// qmllint disable unqualified

// A soft shadow or glow behind a rounded shape, drawn as a few widening
// translucent rings, so that it shows with every scene-graph backend (shader
// effects do not draw under the software renderer). Put it before the shape
// in the same parent and give it the shape's geometry.
Item {
    id: shadow

    property color color: Theme.colors.shadowWithOpacity(0.22)
    property real cornerRadius: 0
    property real offsetX: 0
    property real offsetY: 0
    // How far the shadow fades out, and how far it grows before fading.
    property real blur: 12
    property real spread: 0

    readonly property int _steps: Math.max(2, Math.min(10, Math.round(blur / 2.5)))
    // The software renderer keeps, for every Rectangle with a radius, an
    // image of its corners as wide as twice the radius: for a round shadow,
    // each ring's whole area again in memory. There the rings are light
    // shapes of one path each, which it paints directly; each hides while it
    // lies wholly outside what clips it (see ClipWatch: one watch for all the
    // rings, as they nest).
    readonly property bool _software: GraphicsInfo.api === GraphicsInfo.Software

    // Rings from blur outside the shape to its edge, outermost first: the
    // colour fades from about 0.6 of its strength at the edge to nothing at
    // blur outside it. Under the shape it stays even, so no steps show
    // through a translucent shape.
    function _grow(index: int): real {
        return spread + blur * (1 - index / (_steps - 1))
    }
    // The rings' rectangles, outermost first.
    function _ringAreas(): list<rect> {
        const areas = []
        for (let index = 0; index < _steps; ++index) {
            const grow = _grow(index)
            areas.push(Qt.rect(offsetX - grow, offsetY - grow,
                               Math.max(0, width + 2 * grow), Math.max(0, height + 2 * grow)))
        }
        return areas
    }
    function _radius(grow: real, w: real, h: real): real {
        return Math.max(0, Math.min(cornerRadius + grow, w / 2, h / 2))
    }
    // A w x h box with corners of radius r, as SVG path data.
    function _roundedRectPath(w: real, h: real, r: real): string {
        return "M " + r + " 0 H " + (w - r) + " A " + r + " " + r + " 0 0 1 " + w + " " + r
               + " V " + (h - r) + " A " + r + " " + r + " 0 0 1 " + (w - r) + " " + h
               + " H " + r + " A " + r + " " + r + " 0 0 1 0 " + (h - r)
               + " V " + r + " A " + r + " " + r + " 0 0 1 " + r + " 0 Z"
    }

    Repeater {
        model: shadow._software ? 0 : shadow._steps
        Rectangle {
            required property int index
            readonly property real grow: shadow._grow(index)
            x: shadow.offsetX - grow
            y: shadow.offsetY - grow
            width: Math.max(0, shadow.width + 2 * grow)
            height: Math.max(0, shadow.height + 2 * grow)
            radius: shadow._radius(grow, width, height)
            color: shadow.color
            visible: width > 0 && height > 0
            opacity: 0.6 / shadow._steps
            antialiasing: true
        }
    }
    ClipWatch {
        id: ringsWatch
        item: shadow._software ? shadow : null
        areas: shadow._software ? shadow._ringAreas() : []
    }
    Repeater {
        model: shadow._software ? shadow._steps : 0
        Shape {
            id: ring
            required property int index
            readonly property real grow: shadow._grow(index)
            x: shadow.offsetX - grow
            y: shadow.offsetY - grow
            width: Math.max(0, shadow.width + 2 * grow)
            height: Math.max(0, shadow.height + 2 * grow)
            visible: width > 0 && height > 0 && index < ringsWatch.reach
            opacity: 0.6 / shadow._steps
            antialiasing: true
            ShapePath {
                strokeWidth: -1
                fillColor: shadow.color
                PathSvg { path: shadow._roundedRectPath(ring.width, ring.height, shadow._radius(ring.grow, ring.width, ring.height)) }
            }
        }
    }
}
