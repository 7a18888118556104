import QtQuick
import QtQuick.Controls.Basic
import Palvenor

// qmllint disable unqualified

// The Zentar about screen: the brand's logo, name, tagline and version, its
// three features, links to the website, the Telegram channel, the support
// mailbox and the open-source licences, and a footer line.
//
// Each link goes through the link opener with its own allow-list (the
// website and the channel only as https links, the support mailbox, at the
// website's host, only as a mailto link); a link that cannot be opened does
// nothing.
RoutedPage {
    id: page
    objectName: "zentarAboutPage"

    // Where the back arrow goes; a test gives a recording router.
    property var router: AppRouter
    // The logo asset; a test points it at a missing file.
    property url logoSource: BrandInfo.logoUrl
    property bool licencesShown: false

    function showLicenses() {
        licencesShown = true
    }

    ZentarScaffold {
        anchors.fill: parent

        appBar: ZentarAppBar {
            title: L10n.t("zentarAboutTitle")
            router: page.router
        }

        Flickable {
            id: content
            objectName: "zentarAboutContent"
            anchors.fill: parent
            contentWidth: width
            contentHeight: column.height
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: column
                x: 20
                width: content.width - 40

                Item { width: 1; height: 32 }

                // Logo, name, tagline and version.
                ZentarLogo {
                    id: logo
                    objectName: "zentarAboutLogo"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 90
                    height: 90
                    radius: 8
                    iconSize: 40
                    source: page.logoSource
                    borderColor: Theme.brand.primaryWithOpacity(0.5)
                    borderWidth: 0.5
                }
                Item { width: 1; height: 16 }
                StyledText {
                    objectName: "zentarAboutName"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: BrandInfo.appName.toUpperCase()
                    textFormat: Text.PlainText
                    textStyle: ZentarKit.text.brandName
                    color: Theme.brand.primary
                }
                Item { width: 1; height: 4 }
                StyledText {
                    objectName: "zentarAboutTagline"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, parent.width)
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: BrandInfo.tagline
                    textFormat: Text.PlainText
                    textStyle: ZentarKit.text.tagline
                }
                Item { width: 1; height: 12 }
                Item {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: versionText.implicitWidth + 24
                    height: versionText.implicitHeight + 8
                    Rectangle {
                        anchors.fill: parent
                        radius: 12
                        antialiasing: true
                        color: "transparent"
                        border.width: 0.5
                        border.color: Theme.colors.borderWithOpacity(0.4)
                    }
                    StyledText {
                        id: versionText
                        objectName: "zentarAboutVersion"
                        anchors.centerIn: parent
                        text: "v" + BrandInfo.version
                        textFormat: Text.PlainText
                        textStyle: ZentarKit.text.versionPill
                    }
                }
                Item { width: 1; height: 48 }

                // The three features, spaced evenly.
                Row {
                    id: features
                    objectName: "zentarAboutFeatures"
                    width: parent.width
                    Repeater {
                        model: [
                            { icon: ZentarIcons.padlock, key: "zentarAboutFeatureSecure" },
                            { icon: ZentarIcons.bolt, key: "zentarAboutFeatureFast" },
                            { icon: ZentarIcons.globe, key: "zentarAboutFeaturePlatforms" }
                        ]
                        Column {
                            id: feature
                            required property var modelData
                            width: features.width / 3
                            leftPadding: 4
                            rightPadding: 4
                            spacing: 8
                            Icon {
                                anchors.horizontalCenter: parent.horizontalCenter
                                name: feature.modelData.icon
                                size: 20
                                color: Theme.brand.primary
                            }
                            StyledText {
                                objectName: "zentarAboutFeatureLabel"
                                width: parent.width - 8
                                horizontalAlignment: Text.AlignHCenter
                                // Long single words (Russian) break where they must.
                                wrapMode: Text.Wrap
                                text: L10n.t(feature.modelData.key).toUpperCase()
                                textFormat: Text.PlainText
                                textStyle: ZentarKit.text.featureLabel
                            }
                        }
                    }
                }
                Item { width: 1; height: 48 }

                ZentarListGroup {
                    ZentarListTile {
                        objectName: "zentarAboutWebsite"
                        icon: ZentarIcons.globe
                        title: L10n.t("zentarAboutWebsite")
                        tappable: true
                        onTapped: LinkOpener.openWebsite(BrandInfo.websiteUrl)
                    }
                    ZentarListTile {
                        objectName: "zentarAboutTelegram"
                        icon: ZentarIcons.send
                        title: L10n.t("zentarAboutTelegramChannel")
                        tappable: true
                        onTapped: LinkOpener.openTelegram(BrandInfo.telegramUrl)
                    }
                    ZentarListTile {
                        objectName: "zentarAboutSupport"
                        icon: ZentarIcons.envelope
                        title: L10n.t("zentarAboutContactSupport")
                        tappable: true
                        onTapped: LinkOpener.openSupportMail(BrandInfo.supportMailLink)
                    }
                    ZentarListTile {
                        objectName: "zentarAboutLicenses"
                        icon: ZentarIcons.article
                        title: L10n.t("zentarAboutLicenses")
                        tappable: true
                        onTapped: page.showLicenses()
                    }
                }
                Item { width: 1; height: 48 }

                StyledText {
                    objectName: "zentarAboutFooter"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "© " + new Date().getFullYear() + " " + BrandInfo.appName
                    textFormat: Text.PlainText
                    textStyle: ZentarKit.text.footer
                }
                Item { width: 1; height: 32 }
            }
        }
    }

    // The licence list, laid over the screen.
    Loader {
        objectName: "zentarAboutLicencePage"
        anchors.fill: parent
        active: page.licencesShown
        sourceComponent: LicencePage {
            appIcon: Component {
                Item {
                    width: 48
                    height: 56
                    ZentarLogo {
                        objectName: "zentarAboutLicenceIcon"
                        y: 8
                        width: 48
                        height: 48
                        radius: 6
                        iconSize: 24
                        source: page.logoSource
                    }
                }
            }
            onCloseRequested: page.licencesShown = false
        }
    }
}
