import QtQuick
import QtQuick.Controls.Basic
import Palvenor

// Delegates here read the enclosing item by its id. Qt 6.4's qmllint cannot
// check that (it needs `pragma ComponentBehavior: Bound`, from Qt 6.5), so
// its unqualified-access check is off in this file.
// qmllint disable unqualified

// Three pages of introduction that end on sign-in. "Skip" leaves at once;
// the main button turns the page, and on the last one goes to sign-in.
RoutedPage {
    id: page
    objectName: "palvenorOnboardingPage"

    readonly property int pageCount: 3
    readonly property int currentIndex: pager.currentIndex
    readonly property var pages: [
        { icon: Icons.shield, title: "onboardingTitle0", body: "onboardingBody0" },
        { icon: Icons.flashOn, title: "onboardingTitle1", body: "onboardingBody1" },
        { icon: Icons.publicGlobe, title: "onboardingTitle2", body: "onboardingBody2" }
    ]

    function skip() {
        router.go("/login")
    }

    function nextPage() {
        if (currentIndex >= pageCount - 1)
            router.go("/login")
        else
            pager.incrementCurrentIndex()
    }

    PalvenorOGBackground {
        anchors.fill: parent
    }

    Item {
        id: topBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: skipLink.height + 32

        PalvenorTextLink {
            id: skipLink
            objectName: "onboardingSkip"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 16
            text: L10n.t("onboardingSkip")
            color: Theme.og.textSecondary
            onClicked: page.skip()
        }
    }

    SwipeView {
        id: pager
        objectName: "onboardingPager"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: topBar.bottom
        anchors.bottom: bottomBar.top
        clip: true

        // The stock pager, turning a page over 300 ms.
        contentItem: ListView {
            model: pager.contentModel
            interactive: pager.interactive
            currentIndex: pager.currentIndex
            focus: pager.focus
            spacing: pager.spacing
            orientation: pager.orientation
            snapMode: ListView.SnapOneItem
            boundsBehavior: Flickable.StopAtBounds
            highlightRangeMode: ListView.StrictlyEnforceRange
            preferredHighlightBegin: 0
            preferredHighlightEnd: 0
            highlightMoveDuration: 300
            maximumFlickVelocity: 4 * width
        }

        Repeater {
            model: page.pages

            Item {
                id: onboardingPage
                required property var modelData
                required property int index
                objectName: "onboardingPage" + index

                // In a short window the circle and the gaps shrink, so the
                // title and the text keep their room.
                Column {
                    readonly property bool compact: onboardingPage.height < 320
                    x: 24
                    width: parent.width - 48
                    anchors.verticalCenter: parent.verticalCenter

                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: parent.compact ? 80 : 120
                        height: width
                        radius: width / 2
                        color: Theme.brand.primaryWithOpacity(0.15)
                        Icon {
                            anchors.centerIn: parent
                            name: onboardingPage.modelData.icon
                            size: parent.width / 2
                            color: Theme.brand.primary
                        }
                    }
                    Item {
                        width: 1
                        height: parent.compact ? 16 : 32
                    }
                    StyledText {
                        objectName: "onboardingTitle" + onboardingPage.index
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        text: L10n.t(onboardingPage.modelData.title)
                        textStyle: Theme.ogText.title
                    }
                    Item {
                        width: 1
                        height: parent.compact ? 8 : 16
                    }
                    StyledText {
                        objectName: "onboardingBody" + onboardingPage.index
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        text: L10n.t(onboardingPage.modelData.body)
                        textStyle: Theme.ogText.body
                    }
                }
            }
        }
    }

    Column {
        id: bottomBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        Item {
            width: parent.width
            height: dots.height + 48

            Row {
                id: dots
                objectName: "onboardingDots"
                anchors.centerIn: parent
                spacing: 8

                Repeater {
                    model: page.pageCount
                    Rectangle {
                        required property int index
                        readonly property bool current: index === page.currentIndex
                        objectName: "onboardingDot" + index
                        width: current ? 24 : 8
                        height: 8
                        radius: 4
                        color: current ? Theme.brand.primary : Theme.og.borderWithOpacity(0.3)
                        Behavior on width { NumberAnimation { duration: 200 } }
                        Behavior on color { ColorAnimation { duration: 200 } }
                    }
                }
            }
        }

        PalvenorOGButton {
            objectName: "onboardingNext"
            x: 24
            width: parent.width - 48
            label: page.currentIndex === page.pageCount - 1 ? L10n.t("onboardingGetStarted") : L10n.t("onboardingNext")
            onClicked: page.nextPage()
        }
        Item {
            width: 1
            height: 32
        }
    }
}
