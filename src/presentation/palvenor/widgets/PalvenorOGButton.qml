import QtQuick
import Palvenor

// The skin's main button. Live while enabled and not loading: brand
// gradient with a soft glow, a tap emits clicked(). Disabled (the caller has
// nothing for a tap to do) or loading: a flat grey face that ignores taps.
// While loading a spinner replaces the label.
Item {
    id: button

    property string label
    property bool loading: false
    readonly property bool interactive: enabled && !loading
    signal clicked()

    width: parent ? parent.width : implicitWidth
    implicitWidth: 240
    implicitHeight: 56

    SoftShadow {
        anchors.fill: parent
        visible: button.interactive
        color: Theme.brand.primaryWithOpacity(0.3)
        cornerRadius: 14
        offsetY: 4
        blur: 12
    }

    Box {
        objectName: "ogButtonFace"
        anchors.fill: parent
        radius: 14
        hasGradient: button.interactive
        gradientStart: Theme.brand.primaryGradientStart
        gradientEnd: Theme.brand.primaryGradientEnd
        color: Theme.og.borderWithOpacity(0.5)
    }

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: Theme.brand.onPrimary
        opacity: area.pressed ? 0.12 : 0
    }

    Spinner {
        objectName: "ogButtonSpinner"
        anchors.centerIn: parent
        width: 24
        height: 24
        strokeWidth: 2
        color: Theme.ogText.button.color
        visible: button.loading
    }

    StyledText {
        objectName: "ogButtonLabel"
        anchors.centerIn: parent
        visible: !button.loading
        text: button.label
        textFormat: Text.PlainText
        textStyle: Theme.ogText.button
    }

    MouseArea {
        id: area
        objectName: "ogButtonArea"
        anchors.fill: parent
        enabled: button.interactive
        onClicked: button.clicked()
    }
}
