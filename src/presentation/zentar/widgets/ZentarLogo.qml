import QtQuick
import Palvenor

// The Zentar logo: the brand's logo asset cropped to a rounded square. While
// it cannot be shown a flat brand-primary square with a white shield takes
// its place.
RoundedLogo {
    id: logo
    objectName: "zentarLogo"

    property real iconSize: 40

    source: BrandInfo.logoUrl
    radius: 8
    imageName: "zentarLogoImage"
    fallbackName: "zentarLogoFallback"
    implicitWidth: 90
    implicitHeight: 90
    fallbackGradient: false
    fallbackColor: Theme.brand.primary
    fallbackIcon: ZentarIcons.shield
    fallbackIconSize: iconSize
}
