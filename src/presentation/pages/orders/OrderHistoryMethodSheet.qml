import QtQuick
import Palvenor

// Delegates here read the enclosing item by its id. Qt 6.4's qmllint cannot
// check that (it needs `pragma ComponentBehavior: Bound`, from Qt 6.5), so
// its unqualified-access check is off in this file.
// qmllint disable unqualified

// The order history's payment-method sheet: the methods that arrived for
// one order. A tap closes the sheet and emits methodChosen (the method's id
// in decimal, "" without one); closing it any other way emits dismissed.
BottomSheet {
    id: sheet
    objectName: "orderMethodSheet"

    property OrderBloc orderHolder: null
    property string tradeNo
    property bool chosen: false
    signal methodChosen(string tradeNo, string method)
    signal dismissed()

    function openFor(trade: string) {
        tradeNo = trade
        chosen = false
        open()
    }

    function choose(method: paymentMethodItem) {
        chosen = true
        close()
        methodChosen(tradeNo, method.hasId ? String(method.id) : "")
    }

    onClosed: if (!chosen) dismissed()

    height: Math.min(sheetColumn.implicitHeight, (parent ? parent.height : 0) * 0.7)

    Column {
        id: sheetColumn
        x: 20
        width: sheet.width - 40
        spacing: 12
        bottomPadding: 24

        Item {
            width: parent.width
            height: 20
            Rectangle {
                anchors.centerIn: parent
                width: 40
                height: 4
                radius: 2
                color: Theme.colors.borderWithOpacity(0.9)
            }
        }
        StyledText {
            text: L10n.t("ordersSelectMethod")
            textFormat: Text.PlainText
            textStyle: Theme.text.h4
        }

        Repeater {
            model: sheet.orderHolder ? sheet.orderHolder.methods : null
            delegate: PaymentMethodTile {
                required property paymentMethodItem method
                required property int index
                objectName: "methodTile" + index
                width: sheetColumn.width
                item: method
                title: PurchaseScreens.methodTitle(method)
                fee: PurchaseScreens.feeText(method)
                onTapped: sheet.choose(method)
            }
        }
    }
}
