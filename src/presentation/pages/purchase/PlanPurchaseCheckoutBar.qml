import QtQuick
import Palvenor

// Fixed under the plan purchase content: "Total" and the price for the
// chosen period, and "Checkout", which shows a spinner while the order is
// being created.
Box {
    id: bar

    property string totalText
    property bool busy: false
    signal checkout()

    implicitHeight: 88
    color: Theme.colors.bgCardWithOpacity(0.96)
    borderColor: Theme.colors.borderWithOpacity(0.6)
    borderWidth: 1
    topLeftRadius: 24
    topRightRadius: 24

    Column {
        anchors.left: parent.left
        anchors.leftMargin: 24
        anchors.verticalCenter: parent.verticalCenter
        StyledText {
            text: L10n.t("plansTotal")
            textFormat: Text.PlainText
            textStyle: Theme.text.caption
        }
        StyledText {
            objectName: "plansTotal"
            text: bar.totalText
            textFormat: Text.PlainText
            textStyle: Theme.text.h3
            color: Theme.brand.primary
        }
    }

    Item {
        id: button
        objectName: "plansCheckout"
        readonly property bool enabled: !bar.busy
        anchors.right: parent.right
        anchors.rightMargin: 24
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(140, label.implicitWidth + 48)
        height: 48

        Box {
            anchors.fill: parent
            radius: 14
            hasGradient: true
            gradientStart: Theme.brand.primaryGradientStart
            gradientEnd: Theme.brand.primaryGradientEnd
            opacity: button.enabled ? 1 : 0.6
        }
        StyledText {
            id: label
            anchors.centerIn: parent
            visible: !bar.busy
            text: L10n.t("plansCheckout")
            textFormat: Text.PlainText
            textStyle: Theme.text.button
            color: Theme.brand.onPrimary
        }
        Spinner {
            objectName: "plansCheckoutSpinner"
            anchors.centerIn: parent
            width: 20
            height: 20
            visible: bar.busy
            color: Theme.brand.onPrimary
        }
        MouseArea {
            objectName: "plansCheckoutArea"
            anchors.fill: parent
            enabled: button.enabled
            onClicked: bar.checkout()
        }
    }
}
