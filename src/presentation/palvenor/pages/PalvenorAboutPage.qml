import QtQuick
import Palvenor

// Delegates here read the enclosing item by its id. Qt 6.4's qmllint cannot
// check that (it needs `pragma ComponentBehavior: Bound`, from Qt 6.5), so
// its unqualified-access check is off in this file.
// qmllint disable unqualified

// The Palvenor about screen, on the skin's fixed dark palette whatever the
// theme: the brand mark, name, tagline and version, three facts, the
// website, support mailbox and licence links, and the year and brand name.
RoutedPage {
    id: page
    objectName: "palvenorAboutPage"

    // When the page was made; the footer's year is this one's.
    property date shownAt: new Date()
    // The licence page over the screen.
    property bool licencesShown: false
    // The brand's links; the support mailbox is at the website's host.
    property string websiteUrl: BrandInfo.websiteUrl
    readonly property string supportMailLink: LinkOpener.supportMailLink(websiteUrl)
    // The links open through it; a test gives a double.
    property LinkOpener linkOpener: LinkOpener

    function openWebsite() {
        linkOpener.openWebsite(websiteUrl)
    }
    function openSupportMail() {
        linkOpener.openSupportMail(supportMailLink)
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.og.bgDark
    }

    StandardAppBar {
        id: bar
        title: L10n.t("aboutTitle")
        color: Theme.og.bgDark
        foregroundColor: Theme.og.textPrimary
        iconColor: Theme.og.textPrimary
        z: 1
    }

    PageFlickable {
        id: scroller
        objectName: "palvenorAboutScroller"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentWidth: width
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            x: 24
            width: scroller.width - 48
            topPadding: 24 + 32
            bottomPadding: 24 + 32

            Box {
                objectName: "palvenorAboutMark"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 100
                height: 100
                radius: 20
                hasGradient: true
                gradientStart: Theme.brand.primaryGradientStart
                gradientEnd: Theme.brand.primaryGradientEnd
                Icon {
                    anchors.centerIn: parent
                    name: Icons.shield
                    size: 60
                    color: Theme.brand.onPrimary
                }
            }
            Item { width: 1; height: 24 }
            StyledText {
                objectName: "palvenorAboutName"
                anchors.horizontalCenter: parent.horizontalCenter
                text: BrandInfo.appName
                textFormat: Text.PlainText
                textStyle: Theme.pageText.ogAboutName
            }
            Item { width: 1; height: 8 }
            StyledText {
                objectName: "palvenorAboutTagline"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, parent.width)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: BrandInfo.tagline
                textFormat: Text.PlainText
                textStyle: Theme.pageText.ogAboutTagline
            }
            Item { width: 1; height: 8 }
            StyledText {
                objectName: "palvenorAboutVersion"
                anchors.horizontalCenter: parent.horizontalCenter
                text: L10n.t("palvenorAboutVersion") + " " + BrandInfo.version
                textFormat: Text.PlainText
                textStyle: Theme.pageText.ogAboutVersion
            }
            Item { width: 1; height: 32 }
            Rectangle {
                width: parent.width
                height: 0.5
                color: Theme.og.borderWithOpacity(0.3)
            }

            PalvenorAboutRow {
                icon: Icons.security
                title: L10n.t("aboutTitle")
                subtitle: BrandInfo.tagline
            }
            PalvenorAboutRow {
                icon: Icons.speed
                title: L10n.t("palvenorAboutTestSpeed")
                subtitle: L10n.t("palvenorAboutNodes")
            }
            PalvenorAboutRow {
                icon: Icons.devices
                title: L10n.t("aboutMultiPlatform")
                subtitle: L10n.t("aboutMultiPlatformSubtitle")
            }

            Rectangle {
                width: parent.width
                height: 0.5
                color: Theme.og.borderWithOpacity(0.3)
            }
            Item { width: 1; height: 16 }

            PalvenorAboutRow {
                objectName: "palvenorAboutWebsiteRow"
                icon: Icons.language
                title: L10n.t("aboutWebsite")
                link: true
                onTapped: page.openWebsite()
            }
            PalvenorAboutRow {
                objectName: "palvenorAboutSupportRow"
                icon: Icons.mail
                title: L10n.t("aboutContactSupport")
                link: true
                onTapped: page.openSupportMail()
            }
            PalvenorAboutRow {
                objectName: "palvenorAboutLicencesRow"
                icon: Icons.code
                title: L10n.t("palvenorAboutLicences")
                link: true
                onTapped: page.licencesShown = true
            }

            Item { width: 1; height: 32 }
            StyledText {
                objectName: "palvenorAboutFooter"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "© " + page.shownAt.getFullYear() + " " + BrandInfo.appName
                textFormat: Text.PlainText
                textStyle: Theme.pageText.ogFooter
            }
        }
    }

    Loader {
        objectName: "palvenorAboutLicences"
        anchors.fill: parent
        z: 2
        active: page.licencesShown
        sourceComponent: LicencePage {
            appIcon: Box {
                objectName: "licenceAppMark"
                width: 64
                height: 64
                radius: 12
                hasGradient: true
                gradientStart: Theme.brand.primaryGradientStart
                gradientEnd: Theme.brand.primaryGradientEnd
                Icon {
                    anchors.centerIn: parent
                    name: Icons.shield
                    size: 40
                    color: Theme.brand.onPrimary
                }
            }
            onCloseRequested: page.licencesShown = false
        }
    }
}
