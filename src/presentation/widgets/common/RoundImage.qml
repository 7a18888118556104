import QtQuick
import Qt5Compat.GraphicalEffects as Effects

// Delegates here read the enclosing item by its id. Qt 6.4's qmllint cannot
// check that (it needs `pragma ComponentBehavior: Bound`, from Qt 6.5), so
// its unqualified-access check is off in this file.
// qmllint disable unqualified

// An image cropped to a circle, decoded at the size it is drawn. `loaded` is
// false while the image cannot be shown (missing file, still loading), so a
// caller can draw a fallback.
Item {
    id: round
    property url source
    readonly property bool loaded: image.status === Image.Ready
    // The mask needs shader effects; without them the square image shows.
    readonly property bool _masked: GraphicsInfo.api !== GraphicsInfo.Software

    Image {
        id: image
        objectName: "roundImageSource"
        anchors.fill: parent
        source: round.source
        sourceSize.width: Math.max(1, Math.ceil(round.width))
        sourceSize.height: Math.max(1, Math.ceil(round.height))
        fillMode: Image.PreserveAspectCrop
        smooth: true
        visible: !round._masked
    }

    Rectangle {
        id: mask
        anchors.fill: parent
        radius: width / 2
        antialiasing: true
        visible: false
    }

    Loader {
        anchors.fill: parent
        active: round.loaded && round._masked
        sourceComponent: Effects.OpacityMask {
            source: image
            maskSource: mask
        }
    }
}
