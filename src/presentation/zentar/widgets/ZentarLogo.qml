import QtQuick
import Qt5Compat.GraphicalEffects as Effects
import Palvenor

// qmllint disable unqualified

// The brand's logo asset cropped to a rounded square, decoded at the size it
// is drawn. While the asset cannot be shown (missing, unreadable, still
// loading) a brand-primary square with a white shield takes its place.
Item {
    id: logo
    objectName: "zentarLogo"

    property url source: BrandInfo.logoUrl
    property real radius: 8
    property real iconSize: 40
    // A border drawn over the edge; none when transparent.
    property color borderColor: "transparent"
    property real borderWidth: 0

    readonly property bool loaded: image.status === Image.Ready
    // The rounded mask needs shader effects; the software backend shows the
    // square image.
    readonly property bool _masked: GraphicsInfo.api !== GraphicsInfo.Software

    implicitWidth: 90
    implicitHeight: 90

    Image {
        id: image
        objectName: "zentarLogoImage"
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

    Rectangle {
        objectName: "zentarLogoFallback"
        anchors.fill: parent
        visible: !logo.loaded
        radius: logo.radius
        antialiasing: true
        color: Theme.brand.primary
        Icon {
            anchors.centerIn: parent
            name: ZentarIcons.shield
            size: logo.iconSize
            color: Theme.brand.onPrimary
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: logo.radius
        antialiasing: true
        color: "transparent"
        border.color: logo.borderColor
        border.width: logo.borderWidth
        visible: logo.borderWidth > 0
    }
}
