import QtQuick
import QtQuick.Shapes

// The brand mark: a circle in the brand gradient (top-left to bottom-right)
// holding a white outlined shield half its size. Self-contained on purpose:
// the build renders this file to the logo asset, and the screens draw it
// where the asset cannot be loaded.
Item {
    id: mark

    property color startColor: "#38BDF8"
    property color endColor: "#0284C7"
    property color shieldColor: "white"

    implicitWidth: 140
    implicitHeight: 140

    Shape {
        anchors.fill: parent
        antialiasing: true
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.samples: 8

        ShapePath {
            strokeWidth: -1
            strokeColor: "transparent"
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
            layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
            layer.samples: 8
            layer.textureSize: Qt.size(Math.max(1, glyph.side * 2), Math.max(1, glyph.side * 2))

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
