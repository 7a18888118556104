import QtQuick
import Palvenor

// The first screen: the pulsing brand mark, the brand's short name and
// tagline, and two ways on. It never moves on by itself; the sign-in
// listener leaves it when the start-up token check ends.
RoutedPage {
    id: page
    objectName: "palvenorSplashPage"

    // 1.0 to 1.1 in scale and 0.5 to 1.0 in opacity, 2 s each way, without
    // end.
    property real pulse: 1.0
    property real fade: 0.5
    readonly property bool animating: pulseAnimation.running

    SequentialAnimation {
        id: pulseAnimation
        running: true
        loops: Animation.Infinite
        ParallelAnimation {
            NumberAnimation { target: page; property: "pulse"; from: 1.0; to: 1.1; duration: 2000; easing.type: Easing.InOutQuad }
            NumberAnimation { target: page; property: "fade"; from: 0.5; to: 1.0; duration: 2000; easing.type: Easing.InOutQuad }
        }
        ParallelAnimation {
            NumberAnimation { target: page; property: "pulse"; from: 1.1; to: 1.0; duration: 2000; easing.type: Easing.InOutQuad }
            NumberAnimation { target: page; property: "fade"; from: 1.0; to: 0.5; duration: 2000; easing.type: Easing.InOutQuad }
        }
    }

    PalvenorOGBackground {
        anchors.fill: parent
    }

    // The free height goes 2 parts above the brand block, 3 below it.
    readonly property real _free: Math.max(0, height - brandBlock.height - actions.height)

    Column {
        id: brandBlock
        objectName: "splashBrand"
        y: page._free * 2 / 5
        width: parent.width

        Item {
            id: logo
            objectName: "splashLogo"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 140
            height: 140
            scale: page.pulse
            opacity: page.fade

            SoftShadow {
                anchors.fill: parent
                color: Theme.brand.primaryWithOpacity(0.4)
                cornerRadius: width / 2
                spread: 10
                blur: 40
            }
            PalvenorBrandMark {
                anchors.fill: parent
                startColor: Theme.brand.primaryGradientStart
                endColor: Theme.brand.primaryGradientEnd
            }
        }

        Item {
            width: 1
            height: 24
        }

        // The short name, painted through the brand gradient from left to
        // right (a plain brand colour where shader effects do not draw).
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: shortName.implicitWidth
            height: shortName.implicitHeight

            StyledText {
                id: shortName
                objectName: "splashShortName"
                text: BrandInfo.shortName
                textFormat: Text.PlainText
                textStyle: Theme.ogText.brandName
                color: page._gradientText ? Theme.ogText.brandName.color : Theme.brand.primary
                visible: !page._gradientText
            }
            // Loaded by its URL, and only where shader effects draw.
            Loader {
                id: gradientName
                anchors.fill: parent
                source: page._gradientText ? Qt.resolvedUrl("../../widgets/base/GradientPaint.qml") : ""
            }
            Binding { target: gradientName.item; property: "source"; value: shortName }
            Binding { target: gradientName.item; property: "gradientWidth"; value: shortName.width }
            Binding { target: gradientName.item; property: "startColor"; value: Theme.brand.primary }
            Binding { target: gradientName.item; property: "endColor"; value: Theme.brand.primaryDark }
        }

        Item {
            width: 1
            height: 12
        }

        StyledText {
            objectName: "splashTagline"
            anchors.horizontalCenter: parent.horizontalCenter
            text: BrandInfo.tagline
            textFormat: Text.PlainText
            textStyle: Theme.ogText.tagline
        }
    }

    readonly property bool _gradientText: GraphicsInfo.api !== GraphicsInfo.Software
                                          && GraphicsInfo.api !== GraphicsInfo.Unknown

    Column {
        id: actions
        anchors.bottom: parent.bottom
        width: parent.width

        PalvenorOGButton {
            objectName: "splashGetStarted"
            x: 24
            width: parent.width - 48
            label: L10n.t("splashGetStarted")
            onClicked: page.router.go("/onboarding")
        }
        Item {
            width: 1
            height: 16
        }
        PalvenorTextLink {
            objectName: "splashSignIn"
            anchors.horizontalCenter: parent.horizontalCenter
            text: L10n.t("splashSignIn")
            color: Theme.og.textSecondary
            onClicked: page.router.go("/login")
        }
        Item {
            width: 1
            height: 32
        }
    }
}
