import QtQuick
import Palvenor

// Delegates here read the enclosing item by its id. Qt 6.4's qmllint cannot
// check that (it needs `pragma ComponentBehavior: Bound`, from Qt 6.5), so
// its unqualified-access check is off in this file.
// qmllint disable unqualified

// "/plans": the current plan in detail, the plans on sale with their
// badges, the billing period, a coupon and the checkout, which creates an
// unpaid order and closes the screen. The page owns its plan list and order
// holders (made when the page is built, closed when it goes); a test hands
// in fakes.
RoutedPage {
    id: page
    objectName: "planPurchasePage"

    // Reads localeHolder and userHolder, navigates by router (RoutedPage).
    property PlanListBloc planHolder: null
    property OrderBloc orderHolder: null
    readonly property bool listening: routerPage === null || active

    property planItem selectedPlan
    property string periodKey: "month_price"

    readonly property int planKind: planHolder ? planHolder.kind : PlanListBloc.Loading
    readonly property int planCount: planHolder ? planHolder.plans.count : 0
    readonly property bool creating: orderHolder !== null && orderHolder.kind === OrderBloc.Creating
    readonly property purchaseCurrentPlanView currentPlan: PurchaseScreens.currentPlan(
        userHolder && userHolder.kind === UserBloc.Loaded ? userHolder.subscribeInfo : PurchaseScreens.noSubscription(),
        userHolder ? userHolder.isExpired : false, L10n.language)

    Component.onCompleted: {
        if (planHolder === null)
            planHolder = HolderFactory.planListHolder(page)
        if (orderHolder === null)
            orderHolder = HolderFactory.orderHolder(page, false)
        takeList()
    }

    // After a list arrives: the first plan with its first period on sale.
    function takeList() {
        if (!planHolder || planHolder.kind !== PlanListBloc.Loaded || planHolder.plans.count === 0)
            return
        selectedPlan = planHolder.plans.planAt(0)
        periodKey = PurchaseScreens.initialPeriod(selectedPlan)
    }

    function choose(plan: planItem) {
        selectedPlan = plan
        periodKey = PurchaseScreens.periodAfterChoosing(plan, periodKey)
    }

    function isSelected(plan: planItem): bool {
        return selectedPlan.valid && selectedPlan.hasId === plan.hasId && selectedPlan.id === plan.id
    }

    function checkout() {
        const order = PurchaseScreens.order(selectedPlan, periodKey, coupon.text)
        if (orderHolder && order.valid && !creating)
            orderHolder.createOrder(order.planId, order.period, order.couponCode)
    }

    function retry() {
        if (planHolder)
            planHolder.load()
    }

    Connections {
        target: page.planHolder
        function onStateChanged() { page.takeList() }
    }

    Connections {
        target: page.orderHolder
        enabled: page.listening
        function onStateChanged() {
            const holder = page.orderHolder
            if (holder.kind === OrderBloc.Created) {
                Snacks.showSuccess(L10n.t("plansOrderCreated"))
                page.router.pop()
            } else if (holder.kind === OrderBloc.Error) {
                if (PurchaseScreens.opensPendingOrderDialog(holder.message))
                    pendingDialog.open()
                else
                    Snacks.showError(L10n.error(holder.message))
            }
        }
    }

    // The page gradient, top-left to bottom-right.
    Box {
        anchors.fill: parent
        hasGradient: true
        gradientStart: Theme.colors.bgGradientStart
        gradientEnd: Theme.colors.bgGradientEnd
    }

    PalvenorAppBar {
        id: appBar
        title: L10n.t("plansTitle")
        actions: [
            LanguageSwitcher {
                objectName: "plansLanguageSwitcher"
                compact: true
                showName: false
                localeHolder: page.localeHolder
            }
        ]
    }

    Item {
        id: body
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        Spinner {
            objectName: "plansSpinner"
            anchors.centerIn: parent
            width: 32
            height: 32
            strokeWidth: 3
            visible: page.planKind === PlanListBloc.Loading
            color: Theme.brand.primary
        }

        PurchaseMessageView {
            objectName: "plansError"
            anchors.centerIn: parent
            width: parent.width - 48
            visible: page.planKind === PlanListBloc.Error
            icon: Icons.errorOutline
            iconColor: Theme.withAlpha(Theme.brand.error, 0.7)
            heading: L10n.t("plansError")
            message: page.planHolder ? L10n.error(page.planHolder.message) : ""
            messageColor: Theme.colors.textSecondary
            retryLabel: L10n.t("plansRetry")
            retryName: "plansRetry"
            onRetry: page.retry()
        }

        PurchaseMessageView {
            objectName: "plansEmpty"
            anchors.centerIn: parent
            width: parent.width - 48
            visible: page.planKind === PlanListBloc.Loaded && page.planCount === 0
            icon: Icons.inbox
            message: L10n.t("plansNoData")
        }

        PageFlickable {
            id: content
            objectName: "plansContent"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: checkoutBar.visible ? checkoutBar.top : parent.bottom
            visible: page.planKind === PlanListBloc.Loaded && page.planCount > 0
            contentWidth: width
            contentHeight: contentColumn.implicitHeight + 40
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: contentColumn
                x: 20
                y: 8
                width: content.width - 40
                spacing: 16

                StyledText {
                    visible: currentPlanBox.visible
                    text: L10n.t("plansCurrentPlanHeading")
                    textFormat: Text.PlainText
                    textStyle: Theme.text.h4
                }
                PlanPurchaseCurrentPlan {
                    id: currentPlanBox
                    objectName: "plansCurrentPlan"
                    width: parent.width
                    view: page.currentPlan
                    visible: page.currentPlan.shown
                }

                Column {
                    width: parent.width
                    spacing: 4
                    StyledText {
                        objectName: "plansChooseHeading"
                        text: L10n.t("plansChooseHeading")
                        textFormat: Text.PlainText
                        textStyle: Theme.text.h4
                    }
                    StyledText {
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: L10n.t("plansChooseLine")
                        textFormat: Text.PlainText
                        textStyle: Theme.text.body
                        color: Theme.colors.textSecondary
                    }
                }

                Repeater {
                    model: page.planHolder ? page.planHolder.plans : null
                    delegate: PlanPurchaseCard {
                        required property planItem plan
                        required property int index
                        objectName: "planCard" + index
                        width: contentColumn.width
                        item: plan
                        view: PurchaseScreens.planCard(plan, index, page.planCount, L10n.language)
                        selected: page.isSelected(plan)
                        onTapped: page.choose(plan)
                    }
                }

                StyledText {
                    visible: page.selectedPlan.valid
                    text: L10n.t("plansBillingCycle")
                    textFormat: Text.PlainText
                    textStyle: Theme.text.h4
                }
                PlanPurchaseCycleSelector {
                    objectName: "plansCycleSelector"
                    width: parent.width
                    visible: page.selectedPlan.valid
                    plan: page.selectedPlan
                    periodKey: page.periodKey
                    onChosen: key => page.periodKey = key
                }

                StyledText {
                    visible: page.selectedPlan.valid
                    text: L10n.t("plansCoupon")
                    textFormat: Text.PlainText
                    textStyle: Theme.text.h4
                }
                PlanPurchaseCouponField {
                    id: coupon
                    objectName: "plansCoupon"
                    width: parent.width
                    visible: page.selectedPlan.valid
                }
            }
        }

        PlanPurchaseCheckoutBar {
            id: checkoutBar
            objectName: "plansCheckoutBar"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            visible: content.visible && page.selectedPlan.valid
            totalText: PurchaseScreens.periodPrice(page.selectedPlan, page.periodKey)
            busy: page.creating
            onCheckout: page.checkout()
        }
    }

    PlanPurchasePendingDialog {
        id: pendingDialog
        onViewOrders: page.router.push("/orders")
    }
}
