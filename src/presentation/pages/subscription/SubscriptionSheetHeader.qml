import QtQuick
import Palvenor

// The top of a payment-method sheet: the drag handle and the title.
Column {
    spacing: 12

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
        text: L10n.t("subscriptionSelectPaymentMethod")
        textFormat: Text.PlainText
        textStyle: Theme.text.h4
    }
}
