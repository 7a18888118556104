import QtQuick
import Palvenor

// The controls under the current step of the password reset: the main
// button ("Continue", or "Reset" on the last step; a spinner and no taps
// while a request runs) and, from the second step on, "Back".
Item {
    id: controls

    // The step these controls stand under, and the current step.
    property int number
    property int step
    property bool busy
    signal continueClicked()
    signal backClicked()

    width: parent ? parent.width : implicitWidth
    implicitHeight: row.height + 16

    Row {
        id: row
        y: 16
        spacing: 12

        ToolkitButton {
            objectName: "forgotContinue" + controls.number
            kind: ToolkitButton.Filled
            text: L10n.t(controls.step === 2 ? "forgotReset" : "forgotContinue")
            busy: controls.busy
            onClicked: controls.continueClicked()
        }
        ToolkitButton {
            objectName: "forgotBack" + controls.number
            visible: controls.step > 0
            kind: ToolkitButton.Text
            text: L10n.t("forgotBack")
            onClicked: controls.backClicked()
        }
    }
}
