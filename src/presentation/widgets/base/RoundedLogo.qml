import QtQuick
import Palvenor

// The base of every logo and round picture: the image cropped to a rounded
// square (a circle when the radius is half the size), decoded at the size it
// is drawn. While the image cannot be shown (missing, unreadable, still
// loading) a stand-in takes its place: the brand gradient, or a flat colour,
// with an icon; a caller that draws its own stand-in turns it off and reads
// `loaded`. The view kits pass their looks through the properties.
Item {
    id: logo
    objectName: "roundedLogo"

    property url source
    property real radius: 14
    // The names tests find the image and the stand-in by.
    property string imageName: "roundedLogoImage"
    property string fallbackName: "roundedLogoFallback"

    property bool showFallback: true
    property bool fallbackGradient: true
    property color fallbackStart: Theme.brand.primaryGradientStart
    property color fallbackEnd: Theme.brand.primaryGradientEnd
    // The flat stand-in's colour, when fallbackGradient is off.
    property color fallbackColor: Theme.brand.primary
    property string fallbackIcon: Icons.security
    property real fallbackIconSize: 32
    property color fallbackIconColor: Theme.brand.onPrimary

    // A border over the edge; none at width 0.
    property color borderColor: "transparent"
    property real borderWidth: 0

    readonly property bool loaded: image.status === Image.Ready
    // The mask needs shader effects; without them the square image shows.
    readonly property bool _masked: GraphicsInfo.api !== GraphicsInfo.Software

    Image {
        id: image
        objectName: logo.imageName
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
    // Loaded by its URL, and only where shader effects draw.
    Loader {
        id: maskedImage
        anchors.fill: parent
        source: logo.loaded && logo._masked ? Qt.resolvedUrl("MaskedPaint.qml") : ""
    }
    Binding { target: maskedImage.item; property: "source"; value: image }
    Binding { target: maskedImage.item; property: "maskSource"; value: mask }

    Box {
        objectName: logo.fallbackName
        anchors.fill: parent
        radius: logo.radius
        visible: logo.showFallback && !logo.loaded
        hasGradient: logo.fallbackGradient
        gradientStart: logo.fallbackStart
        gradientEnd: logo.fallbackEnd
        color: logo.fallbackGradient ? "transparent" : logo.fallbackColor
        Icon {
            anchors.centerIn: parent
            name: logo.fallbackIcon
            size: logo.fallbackIconSize
            color: logo.fallbackIconColor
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
