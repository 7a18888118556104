import QtQuick
import QtQuick.Controls.Basic
import Palvenor

// The base text field: a filled box with a border that follows the field's
// state (enabled, focused, failed, focused and failed), the hint while it
// is empty, an optional icon at the start and a view at the end (an icon
// button), and the check's message below it in the error style.
//
// Its defaults are the theme's input fields (Theme.data.inputField); a view
// kit passes its own look through the properties. A border is any value with
// radius, color and width (the theme's or a plain object).
//
// Inside a PalvenorForm it takes part in the form's validation: the
// validator (text -> error text, or "" / null when valid) runs when the
// form validates, and its message shows below with the error border.
Column {
    id: field

    readonly property bool isFormField: true
    property alias text: input.text
    property string hint
    property bool obscure: false
    property alias inputMethodHints: input.inputMethodHints
    property alias maximumLength: input.maximumLength
    // An icon code point shown at the start.
    property string prefixIcon
    // A view shown at the end (an icon button), or null.
    property Item suffix: null
    property var validator: null
    property string errorText
    // Enter or Return in the field.
    signal accepted()
    readonly property bool hasError: errorText !== ""
    readonly property bool focused: input.activeFocus
    readonly property alias input: input
    // The names tests find the text input and the message by.
    property string inputName: objectName + "Input"
    property string errorName: objectName + "Error"

    // The look.
    readonly property inputFieldStyle themeStyle: Theme.data.inputField
    property color fillColor: themeStyle.fillColor
    property real contentPadding: themeStyle.contentPadding
    property real fieldHeight: 56
    property var border: themeStyle.border
    property var enabledBorder: themeStyle.enabledBorder
    property var focusedBorder: themeStyle.focusedBorder
    property var errorBorder: themeStyle.errorBorder
    property var focusedErrorBorder: themeStyle.focusedErrorBorder
    property var textStyle: themeStyle.textStyle
    property var hintStyle: themeStyle.hintStyle
    property var errorStyle: themeStyle.errorStyle
    property color prefixIconColor: themeStyle.hintStyle.color
    property real prefixIconSize: 22
    property color selectionColor: Theme.brand.primaryWithOpacity(0.4)

    // The border of the field's state.
    readonly property var currentBorder: hasError ? (focused ? focusedErrorBorder : errorBorder)
                                                  : focused ? focusedBorder
                                                  : enabled ? enabledBorder : border

    width: parent ? parent.width : implicitWidth
    spacing: 6

    function validate(): bool {
        const result = typeof validator === "function" ? validator.call(field, input.text) : null
        errorText = result ? String(result) : ""
        return errorText === ""
    }

    onSuffixChanged: placeSuffix()
    Component.onCompleted: placeSuffix()
    function placeSuffix() {
        if (!suffix)
            return
        suffix.parent = suffixSlot
        suffix.anchors.centerIn = suffixSlot
    }

    TextField {
        id: input
        objectName: field.inputName
        width: parent.width
        height: field.fieldHeight
        echoMode: field.obscure ? TextInput.Password : TextInput.Normal
        placeholderText: field.hint
        placeholderTextColor: field.hintStyle.color
        color: field.textStyle.color
        font.pixelSize: field.textStyle.size
        font.weight: field.textStyle.weight
        selectionColor: field.selectionColor
        selectedTextColor: field.textStyle.color
        selectByMouse: true
        verticalAlignment: TextInput.AlignVCenter
        leftPadding: field.prefixIcon !== "" ? field.contentPadding + field.prefixIconSize + 12 : field.contentPadding
        rightPadding: field.suffix ? field.contentPadding + 40 : field.contentPadding
        topPadding: field.contentPadding
        bottomPadding: field.contentPadding
        onAccepted: field.accepted()

        background: Box {
            objectName: field.objectName + "Box"
            radius: field.currentBorder.radius
            color: field.fillColor
            borderColor: field.currentBorder.color
            borderWidth: field.currentBorder.width
        }

        Icon {
            x: field.contentPadding
            anchors.verticalCenter: parent.verticalCenter
            name: field.prefixIcon
            size: field.prefixIconSize
            color: field.prefixIconColor
            visible: field.prefixIcon !== ""
        }

        Item {
            id: suffixSlot
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            visible: field.suffix !== null
        }
    }

    StyledText {
        objectName: field.errorName
        x: 12
        width: parent.width - 24
        visible: field.hasError
        text: field.errorText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        textStyle: field.errorStyle
    }
}
