import QtQuick
import Palvenor

// The filled button: brand primary, corner radius 6, the label in white as
// given. Taps count only with a handler (`tappable`) and while not loading;
// otherwise it shows the pale fill (with a spinner while loading).
Item {
    id: button
    objectName: "zentarPrimaryButton"

    property string label
    property bool tappable: true
    property bool loading: false
    signal tapped()

    readonly property bool enabledLook: tappable && !loading

    width: parent ? parent.width : implicitWidth
    implicitWidth: labelText.implicitWidth + 48
    implicitHeight: 52
    height: implicitHeight

    Rectangle {
        objectName: "zentarPrimaryButtonFill"
        anchors.fill: parent
        radius: 6
        antialiasing: true
        color: button.enabledLook ? Theme.brand.primary : Theme.brand.primaryWithOpacity(0.3)
        Behavior on color { ColorAnimation { duration: ZentarKit.transition } }
    }
    Rectangle {
        anchors.fill: parent
        radius: 6
        antialiasing: true
        color: Theme.brand.onPrimary
        opacity: area.pressed ? 0.16 : 0
    }

    Spinner {
        objectName: "zentarPrimaryButtonSpinner"
        anchors.centerIn: parent
        width: 20
        height: 20
        strokeWidth: 1.5
        color: Theme.brand.onPrimary
        visible: button.loading
    }
    StyledText {
        id: labelText
        objectName: "zentarPrimaryButtonLabel"
        anchors.centerIn: parent
        visible: !button.loading
        text: button.label
        textFormat: Text.PlainText
        textStyle: ZentarKit.text.buttonLabel
    }

    MouseArea {
        id: area
        objectName: "zentarPrimaryButtonArea"
        anchors.fill: parent
        enabled: button.enabledLook
        onClicked: button.tapped()
    }
}
