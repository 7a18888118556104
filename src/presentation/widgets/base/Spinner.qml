import QtQuick
import QtQuick.Shapes
import QtQuick.Window
import Palvenor

// A circular progress indicator that turns without end: an arc over a full
// ring (the track). Both default to the theme's progress indicators
// (Theme.data.progressIndicator: the accent over a thin track); a caller
// gives its own colour where its screen has one. An indicator in the
// on-primary colour (white, on a brand-filled button) draws no track: on
// that fill the track would close the ring. Under the software renderer the
// arc hides while the indicator lies wholly outside what clips it (see
// ClipWatch).
Item {
    id: spinner
    property color color: Theme.data.progressIndicator.color
    property color trackColor: Qt.colorEqual(color, Theme.brand.onPrimary)
                               ? "transparent" : Theme.data.progressIndicator.circularTrackColor
    property real strokeWidth: 2
    property bool running: visible

    implicitWidth: 24
    implicitHeight: 24

    // The arc turns inside the indicator's square, which is what is watched.
    ClipWatch {
        id: clipWatch
        item: spinner
    }

    Shape {
        id: arc
        anchors.fill: parent
        visible: !clipWatch.outside
        antialiasing: true
        // Drawn at twice the pixel size and scaled down smoothly where the
        // backend does not antialias shapes itself (see Box).
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software && spinner.width > 0
        layer.smooth: true
        layer.textureSize.width: Math.ceil(spinner.width * 2 * Math.max(1, Screen.devicePixelRatio))
        layer.textureSize.height: Math.ceil(spinner.height * 2 * Math.max(1, Screen.devicePixelRatio))
        ShapePath {
            objectName: "spinnerTrack"
            strokeColor: spinner.trackColor
            strokeWidth: spinner.strokeWidth
            fillColor: "transparent"
            PathAngleArc {
                centerX: spinner.width / 2
                centerY: spinner.height / 2
                radiusX: Math.max(0, spinner.width / 2 - spinner.strokeWidth / 2)
                radiusY: Math.max(0, spinner.height / 2 - spinner.strokeWidth / 2)
                startAngle: 0
                sweepAngle: 360
            }
        }
        ShapePath {
            objectName: "spinnerArc"
            strokeColor: spinner.color
            strokeWidth: spinner.strokeWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: spinner.width / 2
                centerY: spinner.height / 2
                radiusX: Math.max(0, spinner.width / 2 - spinner.strokeWidth / 2)
                radiusY: Math.max(0, spinner.height / 2 - spinner.strokeWidth / 2)
                startAngle: -90
                sweepAngle: 270
            }
        }
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: spinner.running
        }
    }
}
