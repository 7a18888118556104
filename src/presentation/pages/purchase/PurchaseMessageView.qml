import QtQuick
import Palvenor

// A centred state of the purchase screens: a large icon, an optional
// heading, the message and, with a `retryLabel`, a retry button named
// `retryName`. The message is named after the view ("<objectName>Message").
Column {
    id: view

    property string icon
    property color iconColor: Theme.colors.textTertiary
    property string heading
    property string message
    property color messageColor: Theme.colors.textTertiary
    property string retryLabel
    property string retryName
    signal retry()

    spacing: 12

    Icon {
        anchors.horizontalCenter: parent.horizontalCenter
        name: view.icon
        size: 56
        color: view.iconColor
    }
    StyledText {
        visible: view.heading !== ""
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: view.heading
        textFormat: Text.PlainText
        textStyle: Theme.text.h4
    }
    StyledText {
        objectName: view.objectName + "Message"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: view.message
        textFormat: Text.PlainText
        textStyle: Theme.text.body
        color: view.messageColor
    }
    SubscriptionButton {
        objectName: view.retryName
        visible: view.retryLabel !== ""
        anchors.horizontalCenter: parent.horizontalCenter
        icon: Icons.refresh
        label: view.retryLabel
        onClicked: view.retry()
    }
}
