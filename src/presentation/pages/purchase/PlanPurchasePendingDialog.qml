import QtQuick
import Palvenor

// Shown when the panel refuses a new order because an unpaid one exists:
// "Cancel" closes it, "View Orders" closes it and opens the order history.
PurchaseDialog {
    objectName: "pendingOrderDialog"
    signal viewOrders()

    icon: Icons.shoppingCart
    iconColor: Theme.brand.warning
    title: L10n.t("plansPendingTitle")
    text: L10n.t("plansPendingText")
    dismissLabel: L10n.t("plansPendingClose")
    confirmLabel: L10n.t("plansViewOrders")
    onConfirmed: viewOrders()
}
