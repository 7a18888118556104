import QtQuick
import Qt5Compat.GraphicalEffects as Effects

// The pixels of `source` painted with a horizontal gradient from
// `startColor` at the left to `endColor` at `gradientWidth`.
//
// In a file of its own so that a Loader loads it by its URL, and only where
// shader effects draw: the effects module brings Qt's shader compiler (about
// 8 MB resident and tens of milliseconds of start-up), which the software
// renderer never uses. Naming the type in another file would load it with
// that file.
Effects.LinearGradient {
    id: paint

    property color startColor
    property color endColor
    property real gradientWidth: width

    start: Qt.point(0, 0)
    end: Qt.point(paint.gradientWidth, 0)
    gradient: Gradient {
        GradientStop { position: 0; color: paint.startColor }
        GradientStop { position: 1; color: paint.endColor }
    }
}
