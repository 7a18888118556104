import QtQuick
import Palvenor

// Delegates here read the enclosing item by its id. Qt 6.4's qmllint cannot
// check that (it needs `pragma ComponentBehavior: Bound`, from Qt 6.5), so
// its unqualified-access check is off in this file.
// qmllint disable unqualified

// The Subscribe tab: a header with the title and the language pill, a bar of
// three tabs (plans, orders, announcements) and the shown tab, which is built
// while it is shown only. The page owns its subscription and order holders
// (made when the page is built, closed when it goes); a test hands in fakes.
RoutedPage {
    id: page
    objectName: "subscriptionPage"

    // Reads localeHolder and userHolder, navigates by router (RoutedPage).
    property SubscriptionBloc subscriptionHolder: null
    property OrderBloc orderHolder: null
    // Payment pages and the channel open through it; a test gives a double.
    property LinkOpener linkOpener: LinkOpener
    // Listeners act while the page is the router's active page, or always
    // for a page shown outside the router.
    readonly property bool listening: routerPage === null || active
    // 0 plans, 1 orders, 2 announcements.
    property int currentTab: 0

    readonly property var tabKeys: ["subscriptionTabPlans", "subscriptionTabOrders", "subscriptionTabAnnouncements"]

    Component.onCompleted: {
        // The order holder is made with the page, not at the first "Select":
        // its first list reply must not land in an open payment sheet.
        if (subscriptionHolder === null)
            subscriptionHolder = HolderFactory.subscriptionHolder(page)
        if (orderHolder === null)
            orderHolder = HolderFactory.orderHolder(page, true)
    }

    // The page gradient, top-left to bottom-right.
    Box {
        anchors.fill: parent
        hasGradient: true
        gradientStart: Theme.colors.bgGradientStart
        gradientEnd: Theme.colors.bgGradientEnd
    }

    Item {
        id: header
        objectName: "subscriptionHeader"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 20
        height: Math.max(title.implicitHeight, switcher.implicitHeight)

        StyledText {
            id: title
            objectName: "subscriptionTitle"
            anchors.left: parent.left
            anchors.right: switcher.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: L10n.t("subscriptionTitle")
            textFormat: Text.PlainText
            textStyle: Theme.text.h3
            elide: Text.ElideRight
        }
        LanguageSwitcher {
            id: switcher
            objectName: "subscriptionLanguageSwitcher"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            compact: true
            showName: false
            localeHolder: page.localeHolder
        }
    }

    // The tab bar: the selected tab is a pill on the brand gradient.
    Box {
        id: tabBar
        objectName: "subscriptionTabBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        anchors.topMargin: 16
        height: 48
        radius: 24
        color: Theme.colors.bgCardWithOpacity(0.9)
        borderColor: Theme.colors.borderWithOpacity(0.6)
        borderWidth: 1

        Row {
            anchors.fill: parent
            anchors.margins: 4
            Repeater {
                model: 3
                delegate: Item {
                    id: tab
                    required property int index
                    readonly property bool selected: page.currentTab === index
                    objectName: "subscriptionTab" + index
                    width: (tabBar.width - 8) / 3
                    height: tabBar.height - 8

                    Box {
                        anchors.fill: parent
                        visible: tab.selected
                        radius: height / 2
                        hasGradient: true
                        gradientStart: Theme.brand.primaryGradientStart
                        gradientEnd: Theme.brand.primaryGradientEnd
                    }
                    // A label wider than its tab wraps to a second line at a
                    // word; a single word too wide for it is drawn smaller.
                    StyledText {
                        objectName: "subscriptionTab" + tab.index + "Label"
                        anchors.fill: parent
                        anchors.leftMargin: 6
                        anchors.rightMargin: 6
                        horizontalAlignment: Text.AlignHCenter
                        text: L10n.t(page.tabKeys[tab.index])
                        textFormat: Text.PlainText
                        textStyle: Theme.text.bodySmall
                        font.weight: Font.DemiBold
                        wrapMode: Text.WordWrap
                        maximumLineCount: 2
                        fontSizeMode: Text.Fit
                        minimumPixelSize: 9
                        lineHeightMode: Text.ProportionalHeight
                        lineHeight: 1
                        color: tab.selected ? Theme.brand.onPrimary : Theme.colors.textSecondary
                    }
                    MouseArea {
                        objectName: "subscriptionTab" + tab.index + "Area"
                        anchors.fill: parent
                        onClicked: page.currentTab = tab.index
                    }
                }
            }
        }
    }

    Loader {
        id: tabView
        objectName: "subscriptionTabView"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: tabBar.bottom
        anchors.bottom: parent.bottom
        anchors.topMargin: 12
        sourceComponent: page.currentTab === 1 ? ordersTab : page.currentTab === 2 ? announcementsTab : plansTab
    }

    Component {
        id: plansTab
        SubscriptionPlansTab {
            subscriptionHolder: page.subscriptionHolder
            orderHolder: page.orderHolder
            userHolder: page.userHolder
            linkOpener: page.linkOpener
            pageActive: page.listening
        }
    }
    Component {
        id: ordersTab
        SubscriptionOrdersTab {
            orderHolder: page.orderHolder
            linkOpener: page.linkOpener
            pageActive: page.listening
        }
    }
    Component {
        id: announcementsTab
        SubscriptionAnnouncementsTab {
            subscriptionHolder: page.subscriptionHolder
            router: page.router
            linkOpener: page.linkOpener
        }
    }
}
