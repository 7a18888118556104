import QtQuick
import Palvenor

// The main action of a brand-neutral screen. Live while enabled and not
// loading: brand gradient with a glow, a tap emits clicked(). Disabled (the
// caller has nothing for a tap to do) or loading: a flat grey face that
// ignores taps. While loading a spinner replaces the text.
Item {
    id: button

    property string text
    property bool isLoading: false
    readonly property bool interactive: enabled && !isLoading
    signal clicked()

    width: parent ? parent.width : implicitWidth
    implicitWidth: 240
    implicitHeight: 56

    SoftShadow {
        anchors.fill: face
        visible: button.interactive
        color: Theme.brand.accentWithOpacity(0.3)
        cornerRadius: 20
        offsetY: 8
        blur: 18
    }

    Box {
        id: face
        objectName: "primaryButtonFace"
        anchors.fill: parent
        radius: 20
        hasGradient: button.interactive
        gradientStart: Theme.brand.primaryGradientStart
        gradientEnd: Theme.brand.primaryGradientEnd
        color: Theme.colors.borderWithOpacity(0.5)
        borderColor: button.interactive ? Theme.brand.accentWithOpacity(0.44) : Theme.colors.borderWithOpacity(0.76)
        borderWidth: 1
    }

    Rectangle {
        anchors.fill: parent
        radius: 20
        color: Theme.brand.onPrimary
        opacity: area.pressed ? 0.12 : 0
    }

    Spinner {
        objectName: "primaryButtonSpinner"
        anchors.centerIn: parent
        width: 24
        height: 24
        strokeWidth: 2
        color: Theme.text.button.color
        visible: button.isLoading
    }

    StyledText {
        objectName: "primaryButtonLabel"
        anchors.centerIn: parent
        visible: !button.isLoading
        text: button.text
        textStyle: Theme.text.button
    }

    MouseArea {
        id: area
        objectName: "primaryButtonArea"
        anchors.fill: parent
        enabled: button.interactive
        onClicked: button.clicked()
    }
}
