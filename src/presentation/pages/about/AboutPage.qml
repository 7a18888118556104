import QtQuick
import QtQuick.Shapes as Shapes
import Palvenor

// Components here read the enclosing item by its id. Qt 6.4's qmllint cannot
// check that (it needs `pragma ComponentBehavior: Bound`, from Qt 6.5), so
// its unqualified-access check is off in this file.
// qmllint disable unqualified

// The brand-neutral about screen: the logo, name, tagline and version, three
// feature rows, the website, channel, support mailbox and licence links, and
// the year and brand name at the bottom. Follows the light or dark theme.
RoutedPage {
    id: page
    objectName: "aboutPage"

    // When the page was made; the footer's year is this one's.
    property date shownAt: new Date()
    property url logoSource: BrandInfo.logoUrl
    // The licence page over the screen.
    property bool licencesShown: false
    // The brand's links; the support mailbox is at the website's host.
    property string websiteUrl: BrandInfo.websiteUrl
    property string telegramUrl: BrandInfo.telegramUrl
    readonly property string supportMailLink: LinkOpener.supportMailLink(websiteUrl)
    // The links open through it; a test gives a double.
    property LinkOpener linkOpener: LinkOpener

    function openWebsite() {
        linkOpener.openWebsite(websiteUrl)
    }
    function openTelegram() {
        linkOpener.openTelegram(telegramUrl)
    }
    function openSupportMail() {
        linkOpener.openSupportMail(supportMailLink)
    }

    // The page gradient, top-left to bottom-right.
    Box {
        anchors.fill: parent
        hasGradient: true
        gradientStart: Theme.colors.bgGradientStart
        gradientEnd: Theme.colors.bgGradientEnd
    }

    // The glow behind the logo.
    Shapes.Shape {
        objectName: "aboutGlow"
        anchors.horizontalCenter: parent.horizontalCenter
        y: -40
        width: 280
        height: 280
        Shapes.ShapePath {
            strokeWidth: -1
            // Opaque: Qt 6.4's OpenGL path drops a gradient over a
            // transparent fill colour; the gradient replaces it anyway.
            fillColor: Theme.brand.primary
            fillGradient: Shapes.RadialGradient {
                centerX: 140; centerY: 140; centerRadius: 140
                focalX: 140; focalY: 140
                GradientStop { position: 0; color: Theme.brand.primaryWithOpacity(0.07) }
                GradientStop { position: 1; color: Theme.brand.primaryWithOpacity(0) }
            }
            startX: 0; startY: 140
            PathArc { x: 280; y: 140; radiusX: 140; radiusY: 140 }
            PathArc { x: 0; y: 140; radiusX: 140; radiusY: 140 }
        }
    }

    PageFlickable {
        id: scroller
        objectName: "aboutScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            x: 22
            width: scroller.width - 44
            topPadding: bar.height + 32
            bottomPadding: 32

            // Logo: the asset in a ringed circle with two glows, or the
            // gradient circle with a shield when the asset cannot be loaded.
            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 110
                height: 110

                SoftShadow {
                    anchors.fill: parent
                    color: Theme.brand.accentWithOpacity(0.1)
                    cornerRadius: 55
                    spread: 15
                    blur: 60
                }
                SoftShadow {
                    anchors.fill: parent
                    color: Theme.brand.primaryWithOpacity(0.3)
                    cornerRadius: 55
                    spread: 8
                    blur: 40
                }
                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: Theme.colors.bgPrimary
                    border.width: 2
                    border.color: Theme.brand.primaryWithOpacity(0.3)
                }
                RoundImage {
                    id: logo
                    objectName: "aboutLogo"
                    anchors.centerIn: parent
                    width: 100
                    height: 100
                    source: page.logoSource
                    visible: loaded
                }
                Box {
                    objectName: "aboutLogoFallback"
                    anchors.centerIn: parent
                    width: 100
                    height: 100
                    radius: 50
                    visible: !logo.loaded
                    hasGradient: true
                    gradientStart: Theme.brand.primaryGradientStart
                    gradientEnd: Theme.brand.primaryGradientEnd
                    Icon {
                        anchors.centerIn: parent
                        name: Icons.security
                        size: 50
                        color: Theme.brand.onPrimary
                    }
                }
            }

            Item { width: 1; height: 24 }

            // The name, painted from the accent colour to the brand colour.
            GradientText {
                objectName: "aboutName"
                anchors.horizontalCenter: parent.horizontalCenter
                text: BrandInfo.appName
                textStyle: Theme.pageText.aboutName
                startColor: Theme.brand.accent
                endColor: Theme.brand.primary
            }

            Item { width: 1; height: 10 }
            StyledText {
                objectName: "aboutTagline"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, parent.width)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: BrandInfo.tagline
                textFormat: Text.PlainText
                textStyle: Theme.pageText.aboutTagline
            }
            Item { width: 1; height: 6 }
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: versionText.implicitWidth + 24
                height: versionText.implicitHeight + 8
                radius: height / 2
                color: Theme.brand.primaryWithOpacity(0.1)
                border.width: 1
                border.color: Theme.brand.primaryWithOpacity(0.15)
                StyledText {
                    id: versionText
                    objectName: "aboutVersion"
                    anchors.centerIn: parent
                    text: "v" + BrandInfo.version
                    textFormat: Text.PlainText
                    textStyle: Theme.pageText.aboutVersion
                }
            }

            Item { width: 1; height: 32 }

            PalvenorCard {
                objectName: "aboutFeatures"
                width: parent.width
                padding: 18
                radius: 28

                Column {
                    width: column.width - 36
                    AboutFeatureRow {
                        icon: Icons.lock
                        title: L10n.t("aboutSecureConnection")
                        subtitle: L10n.t("aboutSecureConnectionSubtitle")
                    }
                    AboutFeatureRow {
                        icon: Icons.bolt
                        title: L10n.t("aboutFastSpeed")
                        subtitle: L10n.t("aboutFastSpeedSubtitle")
                    }
                    AboutFeatureRow {
                        icon: Icons.publicGlobe
                        title: L10n.t("aboutMultiPlatform")
                        subtitle: L10n.t("aboutMultiPlatformSubtitle")
                        last: true
                    }
                }
            }

            Item { width: 1; height: 24 }

            PalvenorListGroup {
                objectName: "aboutLinks"
                AboutLinkRow {
                    objectName: "aboutWebsiteRow"
                    icon: Icons.publicGlobe
                    text: L10n.t("aboutWebsite")
                    external: true
                    onTapped: page.openWebsite()
                }
                AboutLinkRow {
                    objectName: "aboutTelegramRow"
                    icon: Icons.send
                    text: L10n.t("aboutTelegram")
                    external: true
                    onTapped: page.openTelegram()
                }
                AboutLinkRow {
                    objectName: "aboutSupportRow"
                    icon: Icons.mailOutline
                    text: L10n.t("aboutContactSupport")
                    onTapped: page.openSupportMail()
                }
                AboutLinkRow {
                    objectName: "aboutLicencesRow"
                    icon: Icons.article
                    text: L10n.t("aboutLicences")
                    onTapped: page.licencesShown = true
                }
            }

            Item { width: 1; height: 32 }

            StyledText {
                objectName: "aboutFooter"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "© " + page.shownAt.getFullYear() + " " + BrandInfo.appName
                textFormat: Text.PlainText
                textStyle: Theme.pageText.footer
            }
        }
    }

    PalvenorAppBar {
        id: bar
        title: L10n.t("aboutTitle")
    }

    Loader {
        objectName: "aboutLicences"
        anchors.fill: parent
        active: page.licencesShown
        sourceComponent: LicencePage {
            appIcon: Item {
                width: 64
                height: 72
                RoundedLogo {
                    objectName: "licenceAppLogo"
                    y: 8
                    width: 64
                    height: 64
                    radius: 14
                    source: page.logoSource
                }
            }
            onCloseRequested: page.licencesShown = false
        }
    }
}
