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

    // The mark is drawn with two shapes and imports nothing of the app:
    // each is hidden here while wholly outside what clips it (see ClipWatch).
    ClipWatch {
        id: markWatch
        item: mark
    }
    ClipWatch {
        id: shieldWatch
        item: mark.shield
        area: mark.shieldOutline
    }
    Binding {
        target: mark.shield
        property: "visible"
        value: !shieldWatch.outside
    }
    PalvenorBrandMark {
        id: mark
        objectName: "authLogoFallback"
        anchors.fill: parent
        visible: !image.loaded && !markWatch.outside
        startColor: Theme.brand.primaryGradientStart
        endColor: Theme.brand.primaryGradientEnd
    }
}
