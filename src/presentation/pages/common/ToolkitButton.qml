import QtQuick
import Palvenor

// A standard button of the plain screens: filled in the brand colour,
// outlined, or text only; with an optional icon before the label. Disabled
// it greys out and ignores taps; `busy` shows a small spinner instead of the
// label and ignores taps too.
Item {
    id: button

    enum Kind { Filled, Outlined, Text }

    property int kind: ToolkitButton.Filled
    property string text
    property string icon
    property bool busy: false
    readonly property bool interactive: enabled && !busy
    readonly property color foreground: !button.enabled ? Theme.colors.textTertiary
                                        : kind === ToolkitButton.Filled ? Theme.brand.onPrimary
                                        : Theme.brand.primary
    signal clicked()

    implicitWidth: content.implicitWidth + 40
    implicitHeight: 44

    Box {
        anchors.fill: parent
        radius: height / 2
        visible: button.kind !== ToolkitButton.Text
        color: button.kind === ToolkitButton.Filled
               ? (button.enabled ? Theme.brand.primary : Theme.colors.borderWithOpacity(0.5)) : "transparent"
        borderColor: button.kind === ToolkitButton.Outlined
                     ? (button.enabled ? Theme.brand.primary : Theme.colors.borderWithOpacity(0.8)) : "transparent"
        borderWidth: button.kind === ToolkitButton.Outlined ? 1 : 0
    }
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: button.foreground
        opacity: area.pressed ? 0.12 : 0
    }

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 8
        visible: !button.busy
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.icon !== ""
            name: button.icon
            size: 18
            color: button.foreground
        }
        StyledText {
            objectName: "toolkitButtonLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            textFormat: Text.PlainText
            textStyle: Theme.text.button
            color: button.foreground
        }
    }

    Spinner {
        objectName: "toolkitButtonSpinner"
        anchors.centerIn: parent
        width: 20
        height: 20
        strokeWidth: 2
        color: button.foreground
        visible: button.busy
    }

    MouseArea {
        id: area
        objectName: "toolkitButtonArea"
        anchors.fill: parent
        enabled: button.interactive
        onClicked: button.clicked()
    }
}
