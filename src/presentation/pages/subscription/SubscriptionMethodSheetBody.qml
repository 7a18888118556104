import QtQuick
import Palvenor

// Delegates here read the enclosing item by its id. Qt 6.4's qmllint cannot
// check that (it needs `pragma ComponentBehavior: Bound`, from Qt 6.5), so
// its unqualified-access check is off in this file.
// qmllint disable unqualified

// The body of a payment-method sheet, chosen from the order holder's state:
// a spinner while busy with no methods yet, else the error with Retry, else
// "No payment methods available" with Retry, else one tile per method. While
// busy every tile shows a small spinner and ignores taps.
Column {
    id: body
    objectName: "methodSheetBody"

    property OrderBloc orderHolder: null
    property bool busy: false
    signal retry()
    signal methodTapped(method: paymentMethodItem)

    readonly property int kind: orderHolder ? orderHolder.kind : OrderBloc.Initial
    readonly property bool hasMethods: kind === OrderBloc.PaymentMethodsLoaded && orderHolder.methods.count > 0
    readonly property bool hasError: kind === OrderBloc.Error
    // A SubscriptionPageRules.SheetBody.
    readonly property int shown: SubscriptionPageRules.sheetBody(busy, hasMethods, hasError)

    spacing: 8

    Item {
        visible: body.shown === SubscriptionPageRules.SheetSpinner
        width: parent.width
        height: visible ? 96 : 0
        Spinner {
            objectName: "methodSheetSpinner"
            anchors.centerIn: parent
            width: 32
            height: 32
            color: Theme.brand.primary
        }
    }

    StyledText {
        objectName: "methodSheetError"
        visible: body.shown === SubscriptionPageRules.SheetError
        width: parent.width
        topPadding: 16
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        textStyle: Theme.text.body
        color: Theme.brand.error
        text: body.orderHolder && body.hasError ? L10n.error(body.orderHolder.message) : ""
    }
    StyledText {
        objectName: "methodSheetEmpty"
        visible: body.shown === SubscriptionPageRules.SheetEmpty
        width: parent.width
        topPadding: 16
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        textStyle: Theme.text.body
        color: Theme.colors.textSecondary
        text: L10n.t("subscriptionNoPaymentMethods")
    }
    Item {
        visible: body.shown === SubscriptionPageRules.SheetError || body.shown === SubscriptionPageRules.SheetEmpty
        width: parent.width
        height: visible ? retryText.implicitHeight + 16 : 0
        StyledText {
            id: retryText
            anchors.centerIn: parent
            text: L10n.t("subscriptionRetry")
            textFormat: Text.PlainText
            textStyle: Theme.text.button
            color: Theme.brand.primary
        }
        MouseArea {
            objectName: "methodSheetRetry"
            anchors.fill: parent
            onClicked: body.retry()
        }
    }

    Repeater {
        model: body.shown === SubscriptionPageRules.SheetMethods && body.orderHolder ? body.orderHolder.methods : null
        delegate: PaymentMethodTile {
            required property paymentMethodItem method
            required property int index
            objectName: "methodTile" + index
            width: body.width
            item: method
            title: SubscriptionPageRules.methodTitle(method)
            busy: body.busy
            onTapped: body.methodTapped(method)
        }
    }
}
