import QtQuick
import QtQuick.Shapes
import QtQuick.Window
import Palvenor

// A rounded box with a radius per corner, a fill colour or a linear gradient
// (top-left to bottom-right unless told otherwise) and a border drawn inside
// its edge. Rectangle has no per-corner radii and no diagonal gradient.
//
// Two things the shape does for the hardware-accelerated backends:
// - Qt 6.4's OpenGL path draws no gradient fill when the path's fill colour
//   is transparent, so a gradient box gives its path an opaque fill colour
//   (the gradient replaces it on every backend).
// - Shapes draw curved edges without antialiasing there, and a multisample
//   request fails where the GPU lacks the count. A box with rounded corners
//   is drawn into a layer at twice its pixel size and scaled down smoothly,
//   four samples per pixel, which every backend can do. The software backend
//   antialiases shapes by itself and draws them directly.
//
// Under the software renderer the shape hides while the box lies wholly
// outside what the items that clip it show: there it would be painted with
// no clip at all (see ClipWatch).
Item {
    id: box

    property real radius: 0
    property real topLeftRadius: radius
    property real topRightRadius: radius
    property real bottomLeftRadius: radius
    property real bottomRightRadius: radius

    property color color: "transparent"
    property bool hasGradient: false
    property color gradientStart: "transparent"
    property color gradientEnd: "transparent"
    // Gradient direction as fractions of the box: from (x1, y1) to (x2, y2).
    property real gradientX1: 0
    property real gradientY1: 0
    property real gradientX2: 1
    property real gradientY2: 1

    property color borderColor: "transparent"
    property real borderWidth: 0

    readonly property real _inset: borderWidth > 0 ? borderWidth / 2 : 0
    readonly property real _w: Math.max(0, width - 2 * _inset)
    readonly property real _h: Math.max(0, height - 2 * _inset)
    readonly property real _samplesPerSide: 2 * Math.max(1, Screen.devicePixelRatio)
    function _r(r: real): real {
        return Math.max(0, Math.min(r - _inset, _w / 2, _h / 2))
    }

    readonly property bool _curved: topLeftRadius > 0 || topRightRadius > 0
                                    || bottomLeftRadius > 0 || bottomRightRadius > 0

    ClipWatch {
        id: clipWatch
        item: box
    }

    Shape {
        objectName: "boxShape"
        anchors.fill: parent
        visible: !clipWatch.outside
        antialiasing: true
        layer.enabled: box._curved && box.width > 0 && box.height > 0
                       && GraphicsInfo.api !== GraphicsInfo.Software
        layer.smooth: true
        layer.textureSize.width: Math.ceil(box.width * box._samplesPerSide)
        layer.textureSize.height: Math.ceil(box.height * box._samplesPerSide)

        ShapePath {
            id: path
            strokeWidth: box.borderWidth > 0 ? box.borderWidth : -1
            strokeColor: box.borderWidth > 0 ? box.borderColor : "transparent"
            fillColor: box.hasGradient ? Qt.rgba(box.gradientStart.r, box.gradientStart.g, box.gradientStart.b, 1)
                                       : box.color
            fillGradient: box.hasGradient ? gradient : null
            joinStyle: ShapePath.RoundJoin

            readonly property real l: box._inset
            readonly property real t: box._inset
            readonly property real r: box._inset + box._w
            readonly property real b: box._inset + box._h
            readonly property real tl: box._r(box.topLeftRadius)
            readonly property real tr: box._r(box.topRightRadius)
            readonly property real br: box._r(box.bottomRightRadius)
            readonly property real bl: box._r(box.bottomLeftRadius)

            startX: l + tl
            startY: t
            PathLine { x: path.r - path.tr; y: path.t }
            PathArc { x: path.r; y: path.t + path.tr; radiusX: path.tr; radiusY: path.tr }
            PathLine { x: path.r; y: path.b - path.br }
            PathArc { x: path.r - path.br; y: path.b; radiusX: path.br; radiusY: path.br }
            PathLine { x: path.l + path.bl; y: path.b }
            PathArc { x: path.l; y: path.b - path.bl; radiusX: path.bl; radiusY: path.bl }
            PathLine { x: path.l; y: path.t + path.tl }
            PathArc { x: path.l + path.tl; y: path.t; radiusX: path.tl; radiusY: path.tl }
        }
    }

    LinearGradient {
        id: gradient
        x1: box.width * box.gradientX1
        y1: box.height * box.gradientY1
        x2: box.width * box.gradientX2
        y2: box.height * box.gradientY2
        GradientStop { position: 0; color: box.gradientStart }
        GradientStop { position: 1; color: box.gradientEnd }
    }
}
