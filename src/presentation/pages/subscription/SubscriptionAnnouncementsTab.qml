import QtQuick
import Palvenor

// Delegates here read the enclosing item by its id. Qt 6.4's qmllint cannot
// check that (it needs `pragma ComponentBehavior: Bound`, from Qt 6.5), so
// its unqualified-access check is off in this file.
// qmllint disable unqualified

// The third tab: the panel's notices, the help articles by category (an
// article opens in a draggable sheet) and the two contact buttons.
Item {
    id: tab
    objectName: "subscriptionAnnouncementsTab"

    property SubscriptionBloc subscriptionHolder: null
    property AppRouter router: null
    property LinkOpener linkOpener: LinkOpener

    readonly property bool loading: subscriptionHolder !== null
                                    && subscriptionHolder.status === SubscriptionBloc.Loading
    readonly property int noticeCount: subscriptionHolder ? subscriptionHolder.notices.count : 0
    readonly property int categoryCount: subscriptionHolder ? subscriptionHolder.knowledge.count : 0

    function openArticle(article: articleItem) {
        articleSheet.openFor(article)
    }

    function openChannel() {
        const link = SubscriptionPageRules.channelLink()
        if (link !== "")
            linkOpener.openTelegram(link)
    }

    Spinner {
        objectName: "announcementsSpinner"
        anchors.centerIn: parent
        width: 36
        height: 36
        visible: tab.loading
        color: Theme.brand.primary
    }

    PageFlickable {
        id: flick
        objectName: "announcementsContent"
        anchors.fill: parent
        visible: !tab.loading
        contentWidth: width
        contentHeight: Math.max(height + 1, tabColumn.implicitHeight + 40)
        boundsBehavior: Flickable.DragOverBounds

        Column {
            id: tabColumn
            x: 20
            y: 8
            width: flick.width - 40
            spacing: 16

            SubscriptionSectionHeader {
                objectName: "noticesHeader"
                visible: tab.noticeCount > 0
                icon: Icons.campaign
                iconColor: Theme.brand.warning
                title: L10n.t("subscriptionAnnouncements")
            }
            Repeater {
                model: tab.subscriptionHolder ? tab.subscriptionHolder.notices : null
                delegate: PalvenorCard {
                    required property noticeItem notice
                    required property int index
                    objectName: "noticeCard" + index
                    width: tabColumn.width
                    height: noticeColumn.implicitHeight + 2 * padding
                    padding: 20

                    Column {
                        id: noticeColumn
                        width: parent.width
                        spacing: 8
                        Item {
                            width: parent.width
                            height: noticeTitle.implicitHeight
                            StyledText {
                                id: noticeTitle
                                objectName: "noticeTitle"
                                anchors.left: parent.left
                                anchors.right: noticeDate.left
                                anchors.rightMargin: 8
                                text: notice.title
                                textFormat: Text.PlainText
                                textStyle: Theme.text.bodyMedium
                                font.weight: Font.DemiBold
                                elide: Text.ElideRight
                            }
                            StyledText {
                                id: noticeDate
                                objectName: "noticeDate"
                                anchors.right: parent.right
                                text: notice.date
                                textFormat: Text.PlainText
                                textStyle: Theme.text.caption
                            }
                        }
                        SubscriptionPanelText {
                            objectName: "noticeContent"
                            visible: notice.content !== ""
                            width: parent.width
                            source: notice.content
                        }
                    }
                }
            }

            SubscriptionSectionHeader {
                objectName: "helpHeader"
                visible: tab.categoryCount > 0
                icon: Icons.help
                iconColor: Theme.brand.primary
                title: L10n.t("subscriptionHelpCenter")
            }
            Repeater {
                model: tab.subscriptionHolder ? tab.subscriptionHolder.knowledge : null
                delegate: PalvenorCard {
                    id: categoryCard
                    required property articleCategoryItem category
                    required property int index
                    objectName: "categoryCard" + index
                    // A category without articles shows nothing.
                    visible: category.articleCount > 0
                    width: tabColumn.width
                    height: visible ? categoryColumn.implicitHeight + 2 * padding : 0
                    padding: 20

                    Column {
                        id: categoryColumn
                        width: parent.width
                        spacing: 8
                        StyledText {
                            objectName: "categoryName"
                            width: parent.width
                            text: categoryCard.category.category
                            textFormat: Text.PlainText
                            textStyle: Theme.text.bodyMedium
                            font.weight: Font.DemiBold
                            elide: Text.ElideRight
                        }
                        Rectangle {
                            width: parent.width
                            height: 1
                            color: Theme.colors.borderWithOpacity(0.5)
                        }
                        Repeater {
                            model: categoryCard.category.articleCount
                            delegate: Item {
                                id: articleRow
                                required property int index
                                readonly property articleItem article: categoryCard.category.articleAt(index)
                                objectName: "articleRow" + index
                                width: categoryColumn.width
                                height: 40
                                Icon {
                                    id: articleIcon
                                    anchors.left: parent.left
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: Icons.article
                                    size: 20
                                    color: Theme.brand.primary
                                }
                                StyledText {
                                    objectName: "articleTitle"
                                    anchors.left: articleIcon.right
                                    anchors.leftMargin: 10
                                    anchors.right: chevron.left
                                    anchors.rightMargin: 8
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: articleRow.article.title
                                    textFormat: Text.PlainText
                                    textStyle: Theme.text.body
                                    elide: Text.ElideRight
                                }
                                Icon {
                                    id: chevron
                                    anchors.right: parent.right
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: Icons.chevronRight
                                    size: 20
                                    color: Theme.colors.textTertiary
                                }
                                MouseArea {
                                    objectName: articleRow.objectName + "Area"
                                    anchors.fill: parent
                                    onClicked: tab.openArticle(articleRow.article)
                                }
                            }
                        }
                    }
                }
            }

            SubscriptionSectionHeader {
                objectName: "contactHeader"
                icon: Icons.supportAgent
                iconColor: Theme.brand.success
                title: L10n.t("subscriptionContactSupport")
            }
            Row {
                width: parent.width
                spacing: 12
                SubscriptionButton {
                    objectName: "contactTelegram"
                    width: (parent.width - 12) / 2
                    icon: Icons.send
                    label: L10n.t("subscriptionTelegram")
                    tone: Theme.brand.telegram
                    onClicked: tab.openChannel()
                }
                SubscriptionButton {
                    objectName: "contactSupport"
                    width: (parent.width - 12) / 2
                    icon: Icons.supportAgent
                    label: L10n.t("subscriptionCustomerService")
                    onClicked: if (tab.router) tab.router.push("/support")
                }
            }
        }
    }

    PullToRefresh {
        target: flick
        visible: flick.visible && distance > 0
        onRefresh: if (tab.subscriptionHolder) tab.subscriptionHolder.refresh()
    }

    SubscriptionArticleSheet {
        id: articleSheet
    }
}
