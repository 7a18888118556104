import QtQuick
import Palvenor

// Delegates here read the enclosing item by its id. Qt 6.4's qmllint cannot
// check that (it needs `pragma ComponentBehavior: Bound`, from Qt 6.5), so
// its unqualified-access check is off in this file.
// qmllint disable unqualified

// The first tab: the current plan with its traffic use, the billing cycle
// and the plan cards; "Select" on a card opens the payment-method sheet,
// which orders the card's plan and opens the panel's payment page.
Item {
    id: tab
    objectName: "subscriptionPlansTab"

    property SubscriptionBloc subscriptionHolder: null
    property OrderBloc orderHolder: null
    property UserBloc userHolder: null
    property LinkOpener linkOpener: LinkOpener
    property bool pageActive: true

    readonly property int status: subscriptionHolder ? subscriptionHolder.status : SubscriptionBloc.Initial
    readonly property int cycle: subscriptionHolder ? subscriptionHolder.selectedCycle : SubscriptionBloc.Monthly
    readonly property planItem selectedPlan: subscriptionHolder ? subscriptionHolder.selectedPlan
                                                                : SubscriptionPageRules.noPlan()
    readonly property currentPlanView currentPlan: userHolder && userHolder.kind === UserBloc.Loaded
                                                   ? SubscriptionPageRules.currentPlan(userHolder.subscribeInfo)
                                                   : SubscriptionPageRules.noCurrentPlan()

    // "Select" on a card: the methods for a new order, in the sheet.
    function openSheet(plan: planItem) {
        if (!orderHolder)
            return
        orderHolder.requestPaymentMethods("")
        sheet.openFor(plan, tab.cycle)
    }

    Spinner {
        objectName: "plansSpinner"
        anchors.centerIn: parent
        width: 36
        height: 36
        visible: tab.status === SubscriptionBloc.Loading
        color: Theme.brand.primary
    }

    Column {
        objectName: "plansError"
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 16
        visible: tab.status === SubscriptionBloc.Error
        StyledText {
            objectName: "plansErrorText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            textStyle: Theme.text.body
            color: Theme.brand.error
            text: tab.subscriptionHolder && tab.subscriptionHolder.hasErrorMessage
                  ? L10n.error(tab.subscriptionHolder.errorMessage) : L10n.t("subscriptionError")
        }
        SubscriptionButton {
            objectName: "plansRetry"
            anchors.horizontalCenter: parent.horizontalCenter
            label: L10n.t("subscriptionRetry")
            onClicked: if (tab.subscriptionHolder) tab.subscriptionHolder.load()
        }
    }

    PageFlickable {
        id: flick
        objectName: "plansContent"
        anchors.fill: parent
        visible: tab.status === SubscriptionBloc.Initial || tab.status === SubscriptionBloc.Loaded
        contentWidth: width
        // Always scrollable, so a pull works on short content.
        contentHeight: Math.max(height + 1, tabColumn.implicitHeight + 40)
        boundsBehavior: Flickable.DragOverBounds

        Column {
            id: tabColumn
            x: 20
            y: 8
            width: flick.width - 40
            spacing: 16

            // The current plan, only for a subscription with a plan.
            PalvenorCard {
                objectName: "currentPlanCard"
                visible: tab.currentPlan.shown
                width: parent.width
                height: visible ? currentColumn.implicitHeight + 2 * padding : 0
                padding: 20

                Column {
                    id: currentColumn
                    width: parent.width
                    spacing: 12
                    Row {
                        width: parent.width
                        spacing: 10
                        Box {
                            id: badge
                            width: badgeText.implicitWidth + 16
                            height: badgeText.implicitHeight + 8
                            radius: 8
                            color: Theme.brand.primaryWithOpacity(0.15)
                            StyledText {
                                id: badgeText
                                anchors.centerIn: parent
                                text: L10n.t("subscriptionCurrentPlan")
                                textFormat: Text.PlainText
                                textStyle: Theme.text.caption
                                color: Theme.brand.primary
                            }
                        }
                        StyledText {
                            objectName: "currentPlanName"
                            anchors.verticalCenter: badge.verticalCenter
                            width: parent.width - badge.width - 10
                            elide: Text.ElideRight
                            text: tab.currentPlan.name
                            textFormat: Text.PlainText
                            textStyle: Theme.text.h4
                        }
                    }
                    Rectangle {
                        objectName: "usageBar"
                        width: parent.width
                        height: 8
                        radius: 4
                        color: Theme.data.progressIndicator.linearTrackColor
                        Rectangle {
                            objectName: "usageBarFill"
                            width: parent.width * tab.currentPlan.fill
                            height: parent.height
                            radius: 4
                            color: tab.currentPlan.barColor
                        }
                    }
                    Item {
                        width: parent.width
                        height: usage.implicitHeight
                        StyledText {
                            id: usage
                            objectName: "currentPlanUsage"
                            anchors.left: parent.left
                            text: tab.currentPlan.usageText
                            textFormat: Text.PlainText
                            textStyle: Theme.text.bodySmall
                        }
                        StyledText {
                            objectName: "currentPlanPercent"
                            anchors.right: parent.right
                            text: tab.currentPlan.percentText
                            textFormat: Text.PlainText
                            textStyle: Theme.text.bodySmall
                            font.weight: Font.DemiBold
                        }
                    }
                }
            }

            StyledText {
                text: L10n.t("subscriptionBillingCycle")
                textFormat: Text.PlainText
                textStyle: Theme.text.h4
            }
            Row {
                spacing: 12
                SubscriptionChip {
                    objectName: "cycleMonthly"
                    label: L10n.t("subscriptionCycleMonthly")
                    selected: tab.cycle === SubscriptionBloc.Monthly
                    onTapped: if (tab.subscriptionHolder) tab.subscriptionHolder.changeBillingCycle(SubscriptionBloc.Monthly)
                }
                SubscriptionChip {
                    objectName: "cycleOneTime"
                    label: L10n.t("subscriptionCycleOneTime")
                    selected: tab.cycle === SubscriptionBloc.OneTime
                    onTapped: if (tab.subscriptionHolder) tab.subscriptionHolder.changeBillingCycle(SubscriptionBloc.OneTime)
                }
            }

            StyledText {
                objectName: "plansNoData"
                visible: planRows.count === 0
                width: parent.width
                topPadding: 24
                horizontalAlignment: Text.AlignHCenter
                text: L10n.t("subscriptionNoData")
                textFormat: Text.PlainText
                textStyle: Theme.text.body
                color: Theme.colors.textTertiary
            }
            StyledText {
                objectName: "plansTitle"
                visible: planRows.count > 0
                text: L10n.t("subscriptionChoosePlan")
                textFormat: Text.PlainText
                textStyle: Theme.text.h4
            }
            Repeater {
                id: planRows
                model: tab.subscriptionHolder ? tab.subscriptionHolder.plans : null
                delegate: SubscriptionPlanCard {
                    required property planItem plan
                    required property bool selected
                    required property int index
                    objectName: "planCard" + index
                    width: tabColumn.width
                    item: plan
                    isSelected: selected
                    cycle: tab.cycle
                    onTapped: if (tab.subscriptionHolder) tab.subscriptionHolder.selectPlan(plan)
                    onSelectTapped: tab.openSheet(plan)
                }
            }
        }
    }

    PullToRefresh {
        target: flick
        visible: flick.visible && distance > 0
        onRefresh: if (tab.subscriptionHolder) tab.subscriptionHolder.refresh()
    }

    SubscriptionPaymentSheet {
        id: sheet
        orderHolder: tab.orderHolder
        linkOpener: tab.linkOpener
        pageActive: tab.pageActive
    }
}
