import QtQuick
import QtQuick.Controls.Basic
import Palvenor

// A standard outlined text field of the password reset: the label above,
// a leading icon, the hint while empty, an optional eye button for hidden
// text, an optional length counter, and the check's message below in red.
Column {
    id: field
    objectName: "forgotField"

    property string label
    property string hint
    property string icon
    // A text key; empty while the field passes (or has not been checked).
    property string errorKey
    property bool obscure: false
    property bool showEye: false
    // 0 for no limit and no counter.
    property int maxLength: 0
    property alias text: input.text
    property alias inputMethodHints: input.inputMethodHints
    readonly property alias input: input
    signal eyeClicked()
    signal accepted()

    spacing: 6

    StyledText {
        text: field.label
        textFormat: Text.PlainText
        textStyle: Theme.text.bodyMedium
        color: field.errorKey !== "" ? Theme.brand.error
               : input.activeFocus ? Theme.brand.primary : Theme.colors.textSecondary
    }

    // The theme's input field: its fill and the border of the field's state.
    Box {
        readonly property borderStyle border: Theme.data.inputField.borderFor(input.activeFocus, field.errorKey !== "")
        width: field.width
        height: 52
        radius: border.radius
        color: Theme.data.inputField.fillColor
        borderColor: border.color
        borderWidth: border.width

        Icon {
            id: leading
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            name: field.icon
            size: 22
            color: Theme.colors.textTertiary
        }

        TextField {
            id: input
            objectName: field.objectName + "Input"
            anchors.left: leading.right
            anchors.leftMargin: 8
            anchors.right: eye.visible ? eye.left : parent.right
            anchors.rightMargin: eye.visible ? 0 : 12
            anchors.verticalCenter: parent.verticalCenter
            background: null
            leftPadding: 4
            rightPadding: 4
            color: Theme.colors.textPrimary
            placeholderText: field.hint
            placeholderTextColor: Theme.colors.textTertiary
            selectionColor: Theme.brand.primaryWithOpacity(0.4)
            selectedTextColor: Theme.colors.textPrimary
            font.pixelSize: Theme.text.body.size
            echoMode: field.obscure ? TextInput.Password : TextInput.Normal
            maximumLength: field.maxLength > 0 ? field.maxLength : 32767
            selectByMouse: true
            onAccepted: field.accepted()
        }

        Item {
            id: eye
            objectName: field.objectName + "Eye"
            visible: field.showEye
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            Icon {
                anchors.centerIn: parent
                // Open eye while hidden, crossed eye while shown.
                name: field.obscure ? Icons.visibility : Icons.visibilityOff
                size: 22
                color: Theme.colors.textTertiary
            }
            MouseArea {
                objectName: field.objectName + "EyeArea"
                anchors.fill: parent
                onClicked: field.eyeClicked()
            }
        }
    }

    Item {
        width: field.width
        height: Math.max(errorText.implicitHeight, counter.implicitHeight)
        visible: field.errorKey !== "" || field.maxLength > 0

        StyledText {
            id: errorText
            objectName: field.objectName + "Error"
            anchors.left: parent.left
            anchors.right: counter.left
            anchors.leftMargin: 12
            wrapMode: Text.Wrap
            text: field.errorKey !== "" ? L10n.t(field.errorKey) : ""
            textFormat: Text.PlainText
            textStyle: Theme.text.caption
            color: Theme.brand.error
        }
        StyledText {
            id: counter
            objectName: field.objectName + "Counter"
            anchors.right: parent.right
            anchors.rightMargin: 12
            visible: field.maxLength > 0
            text: input.length + "/" + field.maxLength
            textFormat: Text.PlainText
            textStyle: Theme.text.caption
            color: Theme.colors.textTertiary
        }
    }
}
