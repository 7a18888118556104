import QtQuick
import QtQuick.Controls.Basic
import Palvenor

// The sign-out question: "Cancel" closes it, "Logout" closes it and emits
// confirmed().
AppDialog {
    id: dialog
    objectName: "zentarLogoutDialog"

    signal confirmed()

    // The Zentar look: the card colour, corners of 8 and a thin border.
    maximumWidth: 360
    radius: 8
    backgroundColor: Theme.colors.bgCard
    borderColor: Theme.colors.borderWithOpacity(0.4)
    borderWidth: 0.5

    header: Item {
        implicitHeight: titleText.implicitHeight + 24
        StyledText {
            id: titleText
            objectName: "zentarLogoutDialogTitle"
            x: 24
            y: 24
            text: L10n.t("zentarAccountLogout")
            textFormat: Text.PlainText
            textStyle: ZentarKit.text.dialogTitle
        }
    }

    contentItem: StyledText {
        objectName: "zentarLogoutDialogText"
        wrapMode: Text.WordWrap
        text: L10n.t("zentarAccountLogoutConfirm")
        textFormat: Text.PlainText
        textStyle: ZentarKit.text.body
        color: Theme.colors.textSecondary
    }

    footer: Item {
        implicitHeight: 52
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.top: parent.top
            spacing: 4

            Item {
                objectName: "zentarLogoutDialogCancel"
                width: cancelText.implicitWidth + 24
                height: 40
                StyledText {
                    id: cancelText
                    anchors.centerIn: parent
                    text: L10n.t("zentarAccountCancel")
                    textFormat: Text.PlainText
                    textStyle: ZentarKit.text.body
                    color: Theme.colors.textTertiary
                }
                MouseArea {
                    objectName: "zentarLogoutDialogCancelArea"
                    anchors.fill: parent
                    onClicked: dialog.close()
                }
            }
            Item {
                objectName: "zentarLogoutDialogConfirm"
                width: confirmText.implicitWidth + 24
                height: 40
                StyledText {
                    id: confirmText
                    anchors.centerIn: parent
                    text: L10n.t("zentarAccountLogout")
                    textFormat: Text.PlainText
                    textStyle: ZentarKit.text.body
                    color: ZentarKit.errorRed
                    font.weight: Font.DemiBold
                }
                MouseArea {
                    objectName: "zentarLogoutDialogConfirmArea"
                    anchors.fill: parent
                    onClicked: {
                        dialog.close()
                        dialog.confirmed()
                    }
                }
            }
        }
    }
}
