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

    // The links open through it; a test gives a double.
    property LinkOpener linkOpener: LinkOpener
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

        PageFlickable {
            id: content
            objectName: "zentarAboutContent"
            anchors.fill: parent
            contentWidth: width
            contentHeight: column.height
            boundsBehavior: Flickable.StopAtBounds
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

                // The three features, spaced evenly: each as wide as its
                // widest word, the rest of the row in equal gaps. When the
                // words do not fit side by side, every label is drawn
                // smaller, letter spacing included; labels break only
                // between words.
                Row {
                    id: features
                    objectName: "zentarAboutFeatures"
                    readonly property real totalNeed: {
                        let total = 0
                        for (let i = 0; i < children.length; i++)
                            total += Number(children[i]["need"] || 0)
                        return total
                    }
                    readonly property real scale: totalNeed > 0 ? Math.min(1, (width - 32) / totalNeed) : 1
                    readonly property real gap: Math.max(0, (width - totalNeed * scale) / 4)
                    width: parent.width
                    leftPadding: gap
                    spacing: gap
                    Repeater {
                        model: [
                            { icon: ZentarIcons.padlock, key: "zentarAboutFeatureSecure" },
                            { icon: ZentarIcons.bolt, key: "zentarAboutFeatureFast" },
                            { icon: ZentarIcons.globe, key: "zentarAboutFeaturePlatforms" }
                        ]
                        Column {
                            id: feature
                            required property var modelData
                            readonly property real need: Math.max(64, wordProbe.implicitWidth) + 8
                            width: need * features.scale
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
                                id: featureLabel
                                objectName: "zentarAboutFeatureLabel"
                                readonly property string longestWord: text.split(/\s+/).reduce(
                                    (longest, word) => word.length > longest.length ? word : longest, "")
                                width: parent.width - 8
                                horizontalAlignment: Text.AlignHCenter
                                wrapMode: Text.WordWrap
                                text: L10n.t(feature.modelData.key).toUpperCase()
                                textFormat: Text.PlainText
                                textStyle: ZentarKit.text.featureLabel
                                font.pixelSize: textStyle.size * features.scale
                                font.letterSpacing: textStyle.letterSpacing * features.scale

                                Text {
                                    id: wordProbe
                                    visible: false
                                    text: featureLabel.longestWord
                                    textFormat: Text.PlainText
                                    font.family: featureLabel.font.family
                                    font.weight: featureLabel.font.weight
                                    font.pixelSize: featureLabel.textStyle.size
                                    font.letterSpacing: featureLabel.textStyle.letterSpacing
                                }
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
                        onTapped: page.linkOpener.openWebsite(BrandInfo.websiteUrl)
                    }
                    ZentarListTile {
                        objectName: "zentarAboutTelegram"
                        icon: ZentarIcons.send
                        title: L10n.t("zentarAboutTelegramChannel")
                        tappable: true
                        onTapped: page.linkOpener.openTelegram(BrandInfo.telegramUrl)
                    }
                    ZentarListTile {
                        objectName: "zentarAboutSupport"
                        icon: ZentarIcons.envelope
                        title: L10n.t("zentarAboutContactSupport")
                        tappable: true
                        onTapped: page.linkOpener.openSupportMail(BrandInfo.supportMailLink)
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
