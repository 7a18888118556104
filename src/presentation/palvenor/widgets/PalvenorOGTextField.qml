import QtQuick
import QtQuick.Controls.Basic
import Palvenor

// The skin's filled text field. Inside a PalvenorForm it takes part in the
// form's validation: the validator (text -> error text, or "" / null when
// valid) runs when the form validates, and its message shows below the field
// with the error border.
Column {
    id: field

    readonly property bool isFormField: true
    property alias text: input.text
    property string hint
    property bool obscure: false
    property alias inputMethodHints: input.inputMethodHints
    // An icon code point shown at the start.
    property string prefixIcon
    // A view shown at the end (an icon button), or null.
    property Item suffix: null
    property var validator: null
    property string errorText
    // Enter or Return in the field.
    signal accepted()
    readonly property bool hasError: errorText !== ""
    readonly property alias input: input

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
        objectName: "ogTextFieldInput"
        width: parent.width
        height: 56
        echoMode: field.obscure ? TextInput.Password : TextInput.Normal
        placeholderText: field.hint
        placeholderTextColor: Theme.og.textMuted
        color: Theme.ogText.input.color
        font.pixelSize: Theme.ogText.input.size
        font.weight: Theme.ogText.input.weight
        selectionColor: Theme.brand.primaryWithOpacity(0.4)
        selectedTextColor: Theme.og.textPrimary
        verticalAlignment: TextInput.AlignVCenter
        leftPadding: field.prefixIcon !== "" ? 16 + 24 + 12 : 16
        rightPadding: field.suffix ? 16 + 40 : 16
        topPadding: 16
        bottomPadding: 16
        onAccepted: field.accepted()

        background: Box {
            radius: 12
            color: Theme.og.bgCardWithOpacity(0.8)
            borderColor: field.hasError ? Theme.og.error
                                        : input.activeFocus ? Theme.brand.primary : Theme.og.borderWithOpacity(0.5)
            borderWidth: input.activeFocus ? 2 : 1
        }

        Icon {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            name: field.prefixIcon
            size: 22
            color: Theme.og.textMuted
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
        objectName: "ogTextFieldError"
        x: 12
        width: parent.width - 24
        visible: field.hasError
        text: field.errorText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        textStyle: Theme.ogText.caption
        color: Theme.og.error
    }
}
