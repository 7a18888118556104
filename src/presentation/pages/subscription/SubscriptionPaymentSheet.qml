import QtQuick
import Palvenor

// The payment-method sheet for a new order (filled in with the order face).
BottomSheet {
    id: sheet
    objectName: "paymentSheet"

    property OrderBloc orderHolder: null
    property bool pageActive: true
    property planItem plan
    property int cycle: SubscriptionBloc.Monthly

    function openFor(item: planItem, forCycle: int) {
        plan = item
        cycle = forCycle
        open()
    }

    Item { width: 1; height: 200 }
}
