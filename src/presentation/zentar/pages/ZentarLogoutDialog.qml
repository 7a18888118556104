import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Palvenor

// The sign-out question: "Cancel" closes it, "Logout" closes it and emits
// confirmed().
Dialog {
    id: dialog
    objectName: "zentarLogoutDialog"

    signal confirmed()

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 320, 360)
    modal: true
    dim: true
    padding: 24
    T.Overlay.modal: Rectangle { color: Theme.colors.shadowWithOpacity(0.54) }

    background: Rectangle {
        color: Theme.colors.bgCard
        radius: 8
        antialiasing: true
        border.width: 0.5
        border.color: Theme.colors.borderWithOpacity(0.4)
    }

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
