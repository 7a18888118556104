import QtQuick
import Qt5Compat.GraphicalEffects as Effects
import Palvenor

// Components here read the enclosing item by its id. Qt 6.4's qmllint cannot
// check that (it needs `pragma ComponentBehavior: Bound`, from Qt 6.5), so
// its unqualified-access check is off in this file.
// qmllint disable unqualified

// The logo asset cropped to a rounded square, decoded at the size it is
// drawn; when it cannot be loaded, the brand gradient with a shield outline.
Item {
    id: logo

    property url source
    property real radius: 14
    property real fallbackIconSize: 32
    readonly property bool loaded: image.status === Image.Ready
    // The mask needs shader effects; without them the square image shows.
    readonly property bool _masked: GraphicsInfo.api !== GraphicsInfo.Software

    Image {
        id: image
        objectName: "roundedLogoImage"
        anchors.fill: parent
        source: logo.source
        sourceSize.width: Math.max(1, Math.ceil(logo.width))
        sourceSize.height: Math.max(1, Math.ceil(logo.height))
        fillMode: Image.PreserveAspectCrop
        smooth: true
        visible: logo.loaded && !logo._masked
    }
    Rectangle {
        id: mask
        anchors.fill: parent
        radius: logo.radius
        antialiasing: true
        visible: false
    }
    Loader {
        anchors.fill: parent
        active: logo.loaded && logo._masked
        sourceComponent: Effects.OpacityMask {
            source: image
            maskSource: mask
        }
    }

    Box {
        objectName: "roundedLogoFallback"
        anchors.fill: parent
        radius: logo.radius
        visible: !logo.loaded
        hasGradient: true
        gradientStart: Theme.brand.primaryGradientStart
        gradientEnd: Theme.brand.primaryGradientEnd
        Icon {
            anchors.centerIn: parent
            name: Icons.security
            size: logo.fallbackIconSize
            color: Theme.brand.onPrimary
        }
    }
}
