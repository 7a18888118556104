import QtQuick
import Palvenor

// The skin's main button. Enabled when it has an action and is not loading:
// brand gradient with a soft glow; otherwise a flat grey face that ignores
// taps. While loading a spinner replaces the label.
Item {
    id: button

    property string label
    // A function run on tap; null leaves the button disabled.
    property var action: null
    property bool loading: false
    readonly property bool interactive: typeof action === "function" && !loading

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
        color: button.interactive ? "transparent" : Theme.og.borderWithOpacity(0.5)
    }

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: "white"
        opacity: area.pressed ? 0.12 : 0
    }

    Spinner {
        objectName: "ogButtonSpinner"
        anchors.centerIn: parent
        width: 24
        height: 24
        strokeWidth: 2
        color: "white"
        visible: button.loading
    }

    Text {
        objectName: "ogButtonLabel"
        anchors.centerIn: parent
        visible: !button.loading
        text: button.label
        color: "white"
        font.pixelSize: 16
        font.weight: Font.DemiBold
    }

    MouseArea {
        id: area
        objectName: "ogButtonArea"
        anchors.fill: parent
        enabled: button.interactive
        onClicked: button.action()
    }
}
