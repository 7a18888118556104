import QtQuick
import QtQuick.Controls.Basic
import Palvenor

// A question of the purchase screens: an optional icon beside the title,
// the text, and two buttons. `dismissLabel` only closes the dialog;
// `confirmLabel` closes it and then emits confirmed().
AppDialog {
    id: dialog

    property string icon
    property color iconColor: Theme.brand.warning
    // (The title is the dialog's own `title`.)
    property string text
    property string dismissLabel
    property string confirmLabel
    property color confirmTone: Theme.brand.primary
    signal confirmed()

    // The purchase screens' own look: the dark card colour, corners of 20.
    maximumWidth: 380
    radius: 20
    backgroundColor: Theme.data.bottomSheet.background

    contentItem: Column {
        spacing: 16

        Row {
            width: parent.width
            spacing: 10
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                visible: dialog.icon !== ""
                name: dialog.icon
                size: 26
                color: dialog.iconColor
            }
            StyledText {
                objectName: dialog.objectName + "Title"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - (dialog.icon !== "" ? 36 : 0)
                wrapMode: Text.Wrap
                text: dialog.title
                textFormat: Text.PlainText
                textStyle: Theme.text.h4
            }
        }
        StyledText {
            objectName: dialog.objectName + "Text"
            width: parent.width
            wrapMode: Text.Wrap
            text: dialog.text
            textFormat: Text.PlainText
            textStyle: Theme.text.body
            color: Theme.colors.textSecondary
        }
        Row {
            anchors.right: parent.right
            spacing: 8
            SubscriptionButton {
                objectName: dialog.objectName + "Dismiss"
                label: dialog.dismissLabel
                plain: true
                onClicked: dialog.close()
            }
            SubscriptionButton {
                objectName: dialog.objectName + "Confirm"
                label: dialog.confirmLabel
                tone: dialog.confirmTone
                onClicked: {
                    dialog.close()
                    dialog.confirmed()
                }
            }
        }
    }
}
