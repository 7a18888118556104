import QtQuick
import QtQuick.Window
import Palvenor
import PalvenorTest

// The Subscribe tab with fake holders in one of a few scenes, for a look.
Window {
    id: window
    width: 400
    height: 760
    visible: true
    color: "black"

    property string scene: "plans"

    readonly property var samplePlans: [
        { id: 1, name: "Basic", month_price: 199000, onetime_price: 0, transfer_enable: 100,
          content: "<h3>Everyday use</h3><p>All nodes, two devices.</p><ul><li>Streaming</li><li>Support by e-mail</li></ul>" },
        { id: 2, name: "Professional with a rather long name", month_price: 2990000, onetime_price: 99900,
          transfer_enable: 500, speed_limit: 300, content: "Plain description without markup." },
        { id: 3, name: "Lifetime", month_price: 0, onetime_price: 1999900, transfer_enable: 2000 }
    ]

    FakeUserBloc {
        id: user
        Component.onCompleted: setState("UserLoaded", { subscribeInfo: {
            plan_id: 2, expired_at: 4102444800, u: 3221225472, d: 5368709120, transfer_enable: 10737418240,
            plan: { id: 2, name: "Professional" } } })
    }
    FakeSubscriptionBloc {
        id: subscription
        Component.onCompleted: setState({
            status: window.scene === "plans-error" ? "error" : "loaded",
            errorMessage: window.scene === "plans-error" ? "errorNetwork" : null,
            plans: window.samplePlans,
            selectedPlan: window.samplePlans[0],
            selectedCycle: window.scene === "plans-onetime" ? "oneTime" : "monthly",
            notices: [
                { id: 1, title: "Scheduled maintenance on Saturday night", created_at: 1735689600,
                  content: "<p>The <b>Tokyo</b> nodes restart between 02:00 and 03:00.</p><img src=\"http://127.0.0.1:9/t.png\">" },
                { id: 2, title: "New nodes", created_at: 1735000000, content: "Frankfurt and Paris are online." }
            ],
            knowledge: [
                { category: "Getting started", articles: [
                    { id: 1, title: "Install the app", body: "<h3>Steps</h3><p>Download, sign in, connect.</p><ol><li>Download</li><li>Sign in</li></ol><p><a href=\"https://example.com\">More</a></p>" },
                    { id: 2, title: "Choose a node" } ] },
                { category: "Billing", articles: [ { id: 3, title: "How do I pay for a plan?", body: "Plain answer." } ] }
            ]
        })
    }

    readonly property var sampleMethods: [
        { id: 1, name: "Bank card", payment: "StripeCheckout" },
        { id: 2, payment: "CoinPayments", handling_fee_percent: 1.5 },
        { id: 3, name: "Account balance", payment: "balance" }
    ]

    FakeOrderBloc {
        id: orders
        Component.onCompleted: setState("OrderListLoaded", { hasMore: true, orders: [
            { trade_no: "2024000000003", status: 0, total_amount: 999900, period: "onetime_price",
              created_at: 1735732800, plan: { id: 3, name: "Lifetime" } },
            { trade_no: "202402150002", status: 2, total_amount: 59900, created_at: 1735000000,
              plan: { id: 2, name: "Pro" } },
            { trade_no: "202401150001", status: 1, total_amount: 59900, created_at: 1732000000,
              plan: { id: 2, name: "Pro" } },
            { trade_no: "202312010007", status: 3, total_amount: 29900, created_at: 1701400000 }
        ] })
    }

    SubscriptionPage {
        id: page
        anchors.fill: parent
        userHolder: user
        subscriptionHolder: subscription
        orderHolder: orders
        currentTab: window.scene === "announcements" || window.scene === "article-sheet" ? 2
                    : window.scene.startsWith("orders") ? 1 : 0
    }

    // The sheets: opened as a tap would open them, then given their methods.
    Timer {
        running: window.scene === "payment-sheet" || window.scene === "orders-pay-sheet"
        interval: 300
        onTriggered: {
            if (window.scene === "payment-sheet") {
                const plansTab = window.findByName(page, "subscriptionPlansTab") as SubscriptionPlansTab
                plansTab.openSheet(subscription.plans.planAt(0))
            } else {
                const ordersTab = window.findByName(page, "subscriptionOrdersTab") as SubscriptionOrdersTab
                ordersTab.pay(orders.orders.orderAt(0))
            }
            orders.setState("PaymentMethodsLoaded", { tradeNo: "", methods: window.sampleMethods })
        }
    }

    Timer {
        running: window.scene === "article-sheet"
        interval: 300
        onTriggered: {
            const tab = window.findByName(page, "subscriptionAnnouncementsTab") as SubscriptionAnnouncementsTab
            if (tab)
                tab.openArticle(subscription.knowledge.categoryAt(0).articleAt(0))
        }
    }

    function findByName(from: Item, name: string): Item {
        for (let i = 0; i < from.children.length; ++i) {
            const child = from.children[i]
            if (child.objectName === name)
                return child
            const found = findByName(child, name)
            if (found)
                return found
        }
        return null
    }

    SnackHost {
        anchors.fill: parent
    }
}
