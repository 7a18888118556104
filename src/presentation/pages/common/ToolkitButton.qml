import QtQuick
import Palvenor

// A standard button of the plain screens: filled in the brand colour,
// outlined, or text only, in the theme's button styles (Theme.data
// filledButton, outlinedButton, textButton: colours, corner radius, height
// and label style); with an optional icon before the label. Its width is
// its label's unless the caller sets one. Disabled it greys out and ignores
// taps; `busy` shows a small spinner instead of the label and ignores taps
// too.
Item {
    id: button

    enum Kind { Filled, Outlined, Text }

    property int kind: ToolkitButton.Filled
    property string text
    property string icon
    property bool busy: false
    readonly property bool interactive: enabled && !busy
    readonly property buttonStyle style: kind === ToolkitButton.Filled ? Theme.data.filledButton
                                         : kind === ToolkitButton.Outlined ? Theme.data.outlinedButton
                                         : Theme.data.textButton
    readonly property color foreground: !button.enabled ? Theme.colors.textTertiary : style.foreground
    signal clicked()

    implicitWidth: Math.max(style.minimumWidth, content.implicitWidth + 40)
    implicitHeight: style.minimumHeight

    Box {
        objectName: "toolkitButtonFace"
        anchors.fill: parent
        radius: button.style.radius
        visible: button.kind !== ToolkitButton.Text
        color: button.kind === ToolkitButton.Filled && !button.enabled ? Theme.colors.borderWithOpacity(0.5)
                                                                         : button.style.background
        borderColor: button.kind === ToolkitButton.Outlined && !button.enabled ? Theme.colors.borderWithOpacity(0.8)
                                                                                 : button.style.borderColor
        borderWidth: button.style.borderWidth
    }
    Rectangle {
        anchors.fill: parent
        radius: button.style.radius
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
            textStyle: button.style.textStyle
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
