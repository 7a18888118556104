import QtQuick
import Palvenor

// The round logo of the sign-in and registration screens: the brand's logo
// asset cropped to a circle with a soft brand glow. Where the asset cannot
// be loaded the drawn brand mark takes its place.
Item {
    id: logo
    objectName: "authLogo"

    property url source: BrandInfo.logoUrl
    readonly property bool showsAsset: image.loaded

    implicitWidth: 80
    implicitHeight: 80

    SoftShadow {
        anchors.fill: parent
        color: Theme.brand.primaryWithOpacity(0.3)
        cornerRadius: width / 2
        spread: 5
        blur: 20
    }

    RoundImage {
        id: image
        objectName: "authLogoImage"
        anchors.fill: parent
        source: logo.source
        visible: loaded
    }

    PalvenorBrandMark {
        objectName: "authLogoFallback"
        anchors.fill: parent
        visible: !image.loaded
        startColor: Theme.brand.primaryGradientStart
        endColor: Theme.brand.primaryGradientEnd
    }
}
