import QtQuick
import QtQuick.Window
import Palvenor
import PalvenorTest

// The plan purchase screen and the order history with fake holders, in one
// of a few scenes, for a look.
Window {
    id: window
    width: 400
    height: 800
    visible: true
    color: "black"

    property string scene: "plans"
    readonly property bool ordersScene: scene.startsWith("orders")

    readonly property var samplePlans: [
        { id: 1, name: "Starter", month_price: 29900, transfer_enable: 50,
          content: "<h3>Everyday use</h3><ul><li>50 GB a month</li><li>All regions</li></ul><img src=\"http://127.0.0.1:9/t.png\">" },
        { id: 2, name: "Professional with a rather long name", month_price: 59900, onetime_price: 99900,
          transfer_enable: 200, speed_limit: 300, content: "Plain description without markup." },
        { id: 3, name: "Lifetime", onetime_price: 999900, transfer_enable: 1000,
          content: "<p>1000 GB, paid <i>once</i>.</p>" }
    ]

    FakeUserBloc {
        id: user
        Component.onCompleted: setState("UserLoaded", { subscribeInfo: {
            plan_id: 2, expired_at: 1893456000, u: 3221225472, d: 44023414784, transfer_enable: 53687091200,
            reset_day: 12,
            plan: { id: 2, name: "Pro", speed_limit: 300, content: "<p>All regions, <b>priority</b> nodes.</p>" } } })
    }
    FakePlanListBloc {
        id: plans
        Component.onCompleted: setState("PlanListLoaded", { plans: window.samplePlans })
    }
    FakeOrderBloc {
        id: orders
        Component.onCompleted: {
            if (window.ordersScene)
                setState("OrderListLoaded", { orders: [
                    { trade_no: "2024000000003", status: 0, total_amount: 999900, period: "onetime_price",
                      created_at: 1735732800, plan: { id: 3, name: "Lifetime" } },
                    { trade_no: "202402150002", status: 2, total_amount: 59900, period: "month_price",
                      created_at: 1735000000, plan: { id: 2, name: "Pro" } },
                    { trade_no: "202401150001", status: 1, total_amount: 59900, period: "month_price",
                      created_at: 1732000000, plan: { id: 2, name: "Pro" } },
                    { trade_no: "202312010007", status: 3, total_amount: 29900, period: "month_price",
                      created_at: 1701400000 }
                ] })
        }
    }

    Loader {
        id: loader
        anchors.fill: parent
        sourceComponent: window.ordersScene ? ordersPage : plansPage
    }
    Component {
        id: plansPage
        PlanPurchasePage {
            userHolder: user
            planHolder: plans
            orderHolder: orders
        }
    }
    Component {
        id: ordersPage
        OrderHistoryPage {
            orderHolder: orders
        }
    }

    // The scenes that need a step after the page is shown.
    Timer {
        running: true
        interval: 300
        onTriggered: {
            if (window.scene === "plans-bottom") {
                const content = window.findByName(loader.item, "plansContent") as Flickable
                content.contentY = content.contentHeight - content.height
            } else if (window.scene === "plans-pending-dialog") {
                orders.setState("OrderError", { message: "errorOrderNotFound" })
            } else if (window.scene === "orders-method-sheet") {
                orders.setState("PaymentMethodsLoaded", { tradeNo: "2024000000003", methods: [
                    { id: 1, name: "Bank card", payment: "StripeCheckout" },
                    { id: 2, payment: "CoinPayments", handling_fee_percent: 1.5 },
                    { id: 3, name: "Account balance", payment: "balance" }
                ] })
            } else if (window.scene === "orders-cancel-dialog") {
                (loader.item as OrderHistoryPage).askToCancel(orders.orders.orderAt(0))
            }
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
