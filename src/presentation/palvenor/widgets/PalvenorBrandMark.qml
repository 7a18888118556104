import QtQuick
import QtQuick.Shapes
import QtQuick.Window

// The brand mark: a circle in the brand gradient (top-left to bottom-right)
// holding a white outlined shield half its size. Self-contained on purpose:
// the build renders this file to the logo asset, and the screens draw it
// where the asset cannot be loaded.
//
// Where the backend does not antialias shapes itself (OpenGL and the other
// hardware backends), each shape is drawn into a layer at twice its pixel
// size and scaled down smoothly: four samples per pixel without asking the
// GPU for a multisample count it may not have. The disc's path keeps an
// opaque fill colour: Qt 6.4's OpenGL path draws no gradient under a
// transparent one.
Item {
    id: mark

    // The shield's item and the part of it the outline covers (4 and 2 of
    // the 24 units in from the sides), for a caller that hides the two
    // shapes one by one.
    readonly property Item shield: glyph
    readonly property rect shieldOutline: Qt.rect(glyph.side * 4 / 24, glyph.side * 2 / 24, glyph.side * 16 / 24,
                                                  glyph.side * 20 / 24)

    // The brand gradient's ends: the brand record's primary and dark colours.
    required property color startColor
    required property color endColor
    // White, the colour on the brand gradient (this file imports nothing of
    // the app: the build renders it on its own).
    property color shieldColor: "white"

    implicitWidth: 140
    implicitHeight: 140

    readonly property bool _supersample: GraphicsInfo.api !== GraphicsInfo.Software
    readonly property real _samplesPerSide: 2 * Math.max(1, Screen.devicePixelRatio)

    Shape {
        objectName: "brandMarkDisc"
        anchors.fill: parent
        antialiasing: true
        layer.enabled: mark._supersample && mark.width > 0 && mark.height > 0
        layer.smooth: true
        layer.textureSize.width: Math.ceil(mark.width * mark._samplesPerSide)
        layer.textureSize.height: Math.ceil(mark.height * mark._samplesPerSide)

        ShapePath {
            strokeWidth: -1
            strokeColor: "transparent"
            fillColor: mark.startColor
            fillGradient: LinearGradient {
                x1: 0
                y1: 0
                x2: mark.width
                y2: mark.height
                GradientStop { position: 0; color: mark.startColor }
                GradientStop { position: 1; color: mark.endColor }
            }
            startX: mark.width / 2
            startY: 0
            PathArc {
                x: mark.width / 2
                y: mark.height
                radiusX: mark.width / 2
                radiusY: mark.height / 2
            }
            PathArc {
                x: mark.width / 2
                y: 0
                radiusX: mark.width / 2
                radiusY: mark.height / 2
            }
        }
    }

    // The outlined shield on the 24-unit icon grid, scaled to half the
    // circle.
    Item {
        id: glyph
        objectName: "brandMarkShield"
        readonly property real side: Math.min(mark.width, mark.height) / 2
        width: side
        height: side
        anchors.centerIn: parent

        Shape {
            width: 24
            height: 24
            scale: glyph.side / 24
            transformOrigin: Item.TopLeft
            antialiasing: true
            layer.enabled: mark._supersample && glyph.side > 0
            layer.smooth: true
            layer.textureSize.width: Math.ceil(glyph.side * mark._samplesPerSide)
            layer.textureSize.height: Math.ceil(glyph.side * mark._samplesPerSide)

            ShapePath {
                strokeWidth: -1
                strokeColor: "transparent"
                fillColor: mark.shieldColor
                fillRule: ShapePath.OddEvenFill
                PathSvg {
                    path: "M12 22q-3.475-.875-5.738-3.988T4 11.1V5l8-3 8 3v6.1q0 3.8-2.262 6.913T12 22Zm0-2.1q2.6-.825 4.3-3.3t1.7-5.5V6.375l-6-2.25-6 2.25V11.1q0 3.025 1.7 5.5t4.3 3.3Z"
                }
            }
        }
    }
}
