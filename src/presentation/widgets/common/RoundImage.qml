import QtQuick
import Qt5Compat.GraphicalEffects as Effects

// An image cropped to a circle. `loaded` is false while the image cannot be
// shown (missing file, still loading), so a caller can draw a fallback.
Item {
    id: round
    property url source
    readonly property bool loaded: image.status === Image.Ready

    Image {
        id: image
        anchors.fill: parent
        source: round.source
        fillMode: Image.PreserveAspectCrop
        smooth: true
        visible: false
    }

    Rectangle {
        id: mask
        anchors.fill: parent
        radius: width / 2
        visible: false
    }

    // The mask needs shader effects; without them the square image shows.
    Loader {
        anchors.fill: parent
        active: round.loaded
        sourceComponent: GraphicsInfo.api === GraphicsInfo.Software ? plain : masked
    }

    Component {
        id: masked
        Effects.OpacityMask {
            source: image
            maskSource: mask
        }
    }

    Component {
        id: plain
        Image {
            source: round.source
            fillMode: Image.PreserveAspectCrop
            smooth: true
        }
    }
}
