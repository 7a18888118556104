import QtQuick
import Palvenor

// The second tab (filled in with the order face).
Item {
    id: tab
    objectName: "subscriptionOrdersTab"

    property OrderBloc orderHolder: null
    property bool pageActive: true
}
