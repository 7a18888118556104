import QtQuick
import Palvenor

// Delegates here read the enclosing item by its id. Qt 6.4's qmllint cannot
// check that (it needs `pragma ComponentBehavior: Bound`, from Qt 6.5), so
// its unqualified-access check is off in this file.
// qmllint disable unqualified

// The scan screen: a frame with a moving scan line, a hint and three
// buttons. It scans nothing: "Gallery" does nothing, "Flash" only changes
// its own look, "Link Import" opens the link screen.
RoutedPage {
    id: page
    objectName: "qrImportPage"

    // Reads localeHolder, navigates by router (RoutedPage).
    property bool flashOn: false
    // 0 to 1 over two seconds, again and again from the top.
    property real scanValue

    NumberAnimation on scanValue {
        from: 0
        to: 1
        duration: 2000
        easing.type: Easing.InOutQuad
        loops: Animation.Infinite
        running: page.visible
    }

    Box {
        anchors.fill: parent
        hasGradient: true
        gradientStart: Theme.colors.bgGradientStart
        gradientEnd: Theme.colors.bgGradientEnd
    }

    PalvenorAppBar {
        id: appBar
        objectName: "qrImportAppBar"
        z: 1
        title: L10n.t("importScanTitle")
        function back() {
            page.router.pop()
        }
        actions: [
            LanguageSwitcher {
                objectName: "qrImportLanguage"
                compact: true
                showName: false
                localeHolder: page.localeHolder
            },
            // With the bar's own margin and spacing, 14 right of the switcher.
            Item { width: 2; height: 1 }
        ]
    }

    // Under the bar, the frame, hint and buttons share the free height; in a
    // window too short for them they scroll.
    PageFlickable {
        id: scroller
        objectName: "qrImportScroller"
        anchors.fill: parent
        anchors.topMargin: appBar.height
        contentWidth: width
        contentHeight: Math.max(height, body.implicitHeight)
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: body
            width: scroller.width

            Item {
                id: topSpace
                width: 1
                height: Math.max(0, (scroller.height - frame.height - 32 - hint.height - buttons.height - 44) / 2)
            }

            // The scan frame with its corner marks and scan line.
            Box {
                id: frame
                objectName: "qrImportFrame"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 280
                height: 280
                radius: 28
                borderColor: Theme.brand.primaryWithOpacity(0.3)
                borderWidth: 2

                Repeater {
                    model: 4
                    delegate: Item {
                        id: corner
                        required property int index
                        readonly property bool atRight: index === 1 || index === 3
                        readonly property bool atBottom: index >= 2
                        x: atRight ? frame.width - width : 0
                        y: atBottom ? frame.height - height : 0
                        width: 24
                        height: 24
                        Rectangle {
                            y: corner.atBottom ? parent.height - 3 : 0
                            width: parent.width
                            height: 3
                            color: Theme.brand.primary
                        }
                        Rectangle {
                            x: corner.atRight ? parent.width - 3 : 0
                            width: 3
                            height: parent.height
                            color: Theme.brand.primary
                        }
                    }
                }

                Rectangle {
                    objectName: "qrImportScanLine"
                    x: 10
                    y: 260 * page.scanValue
                    width: frame.width - 20
                    height: 2
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: Theme.brand.primaryWithOpacity(0) }
                        GradientStop { position: 0.5; color: Theme.brand.primary }
                        GradientStop { position: 1; color: Theme.brand.primaryWithOpacity(0) }
                    }
                }
            }

            Item { width: 1; height: 32 }

            StyledText {
                id: hint
                objectName: "qrImportHint"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, parent.width - 44)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: L10n.t("importScanHint")
                textFormat: Text.PlainText
                textStyle: Theme.text.body
                font.pixelSize: 14
                color: Theme.colors.textTertiary
            }

            Item { width: 1; height: topSpace.height }

            Row {
                id: buttons
                x: 22
                width: parent.width - 44
                readonly property real gap: (width - 3 * 72) / 2
                spacing: Math.max(0, gap)

                QRImportButton {
                    objectName: "qrImportGallery"
                    icon: Icons.photoLibrary
                    label: L10n.t("importGallery")
                }
                QRImportButton {
                    objectName: "qrImportFlash"
                    icon: page.flashOn ? Icons.flashOn : Icons.flashOff
                    label: L10n.t("importFlash")
                    active: page.flashOn
                    onTapped: page.flashOn = !page.flashOn
                }
                QRImportButton {
                    objectName: "qrImportLink"
                    icon: Icons.link
                    label: L10n.t("importLinkImport")
                    onTapped: page.router.push("/url-import")
                }
            }

            Item { width: 1; height: 44 }
        }
    }
}
