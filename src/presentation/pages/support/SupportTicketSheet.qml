import QtQuick
import Palvenor

// Delegates here read the enclosing item by its id. Qt 6.4's qmllint cannot
// check that (it needs `pragma ComponentBehavior: Bound`, from Qt 6.5), so
// its unqualified-access check is off in this file.
// qmllint disable unqualified

// One ticket's conversation in a bottom sheet: a spinner while the panel's
// copy loads, then the header with "Close Ticket" for an open ticket, the
// messages, and for an open ticket a reply composer. It opens at three
// quarters of the window's height and can be dragged by its handle between
// half and 92 %. Sending or closing closes the sheet; the result reaches the
// screen through the holder.
BottomSheet {
    id: sheet
    objectName: "ticketSheet"

    property TicketBloc ticketHolder: null
    property ticketItem cardTicket
    // Made when the sheet opens; it goes with the sheet, so a late answer
    // is dropped.
    property TicketConversation conversation: null
    readonly property bool loading: conversation === null || conversation.loading
    readonly property ticketItem ticket: conversation !== null ? conversation.ticket : cardTicket
    property bool sending: false
    property real fraction: 0.75
    readonly property real windowHeight: parent ? parent.height : 0

    height: loading ? 280 + handle.height : windowHeight * fraction

    function start() {
        if (ticketHolder !== null)
            conversation = ticketHolder.openConversation(sheet, cardTicket)
        open()
    }

    function closeTicket() {
        if (ticket.hasId && ticketHolder !== null)
            ticketHolder.closeTicket(ticket.id)
        close()
    }

    function submitReply() {
        const text = SupportLogic.reply(ticket, replyField.text)
        if (text === "")
            return
        sending = true
        if (ticketHolder !== null)
            ticketHolder.replyTicket(ticket.id, text)
        close()
    }

    Item {
        width: sheet.width
        height: sheet.height

        // The drag handle: dragging it sets the sheet's height.
        Item {
            id: handle
            objectName: "ticketSheetHandle"
            width: parent.width
            height: 28
            Rectangle {
                anchors.centerIn: parent
                width: 40
                height: 4
                radius: 2
                color: Theme.colors.borderWithOpacity(0.9)
            }
            MouseArea {
                anchors.fill: parent
                enabled: !sheet.loading
                cursorShape: Qt.SizeVerCursor
                property real startY: 0
                property real startFraction: 0
                onPressed: mouse => {
                    startY = mapToItem(null, mouse.x, mouse.y).y
                    startFraction = sheet.fraction
                }
                onPositionChanged: mouse => {
                    const y = mapToItem(null, mouse.x, mouse.y).y
                    const next = startFraction - (y - startY) / Math.max(1, sheet.windowHeight)
                    sheet.fraction = Math.max(0.5, Math.min(0.92, next))
                }
            }
        }

        Spinner {
            objectName: "ticketSheetSpinner"
            anchors.horizontalCenter: parent.horizontalCenter
            y: handle.height + (280 - height) / 2
            width: 32
            height: 32
            strokeWidth: 3
            color: Theme.brand.primary
            visible: sheet.loading
        }

        Item {
            id: header
            objectName: "ticketSheetHeader"
            visible: !sheet.loading
            anchors.top: handle.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 20
            anchors.rightMargin: 20
            height: Math.max(title.implicitHeight, closeButton.height) + 12

            StyledText {
                id: title
                objectName: "ticketSheetTitle"
                anchors.left: parent.left
                anchors.right: closeButton.visible ? closeButton.left : parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: "#" + sheet.ticket.id + " - "
                      + (sheet.ticket.hasSubject ? sheet.ticket.subject : L10n.t("supportNoSubject"))
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                textStyle: Theme.text.h4
            }

            Box {
                id: closeButton
                objectName: "ticketSheetClose"
                visible: sheet.ticket.isOpen
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: closeText.implicitWidth + 24
                height: 36
                radius: 12
                color: Theme.withAlpha(Theme.brand.error, closeArea.pressed ? 0.25 : 0.12)
                borderColor: Theme.withAlpha(Theme.brand.error, 0.5)
                borderWidth: 1
                StyledText {
                    id: closeText
                    anchors.centerIn: parent
                    text: L10n.t("supportCloseTicket")
                    textFormat: Text.PlainText
                    textStyle: Theme.text.bodySmall
                    font.weight: Font.DemiBold
                    color: Theme.brand.error
                }
                MouseArea {
                    id: closeArea
                    objectName: "ticketSheetCloseArea"
                    anchors.fill: parent
                    onClicked: sheet.closeTicket()
                }
            }
        }

        Rectangle {
            id: divider
            visible: !sheet.loading
            anchors.top: header.bottom
            width: parent.width
            height: 1
            color: Theme.colors.borderWithOpacity(0.6)
        }

        ListView {
            id: messages
            objectName: "ticketSheetMessages"
            visible: !sheet.loading
            anchors.top: divider.bottom
            anchors.bottom: composer.visible ? composer.top : parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            clip: true
            spacing: 10
            topMargin: 14
            bottomMargin: 14
            model: sheet.conversation !== null ? sheet.conversation.messages : null

            delegate: Item {
                id: bubbleRow
                required property int index
                required property ticketMessageItem message
                objectName: "ticketMessage" + index
                width: messages.width
                height: bubble.height

                Box {
                    id: bubble
                    objectName: "ticketMessageBubble"
                    readonly property real widest: sheet.width * 0.75
                    x: bubbleRow.message.isMe ? parent.width - width - 20 : 20
                    width: Math.min(widest, Math.max(24, bubbleText.implicitWidth) + 28)
                    height: bubbleText.implicitHeight + 20
                    radius: 16
                    hasGradient: bubbleRow.message.isMe
                    gradientStart: Theme.brand.primaryGradientStart
                    gradientEnd: Theme.brand.primaryGradientEnd
                    color: bubbleRow.message.isMe ? "transparent" : Theme.colors.bgCard
                    borderColor: bubbleRow.message.isMe ? "transparent" : Theme.colors.borderWithOpacity(0.6)
                    borderWidth: bubbleRow.message.isMe ? 0 : 1

                    StyledText {
                        id: bubbleText
                        objectName: "ticketMessageText"
                        x: 14
                        y: 10
                        width: Math.min(implicitWidth, bubble.widest - 28)
                        text: bubbleRow.message.text
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        textStyle: Theme.text.body
                        color: bubbleRow.message.isMe ? Theme.brand.onPrimary : Theme.colors.textPrimary
                    }
                }
            }
        }

        // The reply composer, for an open ticket only.
        Item {
            id: composer
            objectName: "ticketSheetComposer"
            visible: !sheet.loading && sheet.ticket.isOpen
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            height: Math.max(replyField.height, sendButton.height) + 28

            Rectangle {
                width: parent.width
                height: 1
                color: Theme.colors.borderWithOpacity(0.6)
            }

            SupportTextField {
                id: replyField
                objectName: "ticketReply"
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.right: sendButton.left
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                hint: L10n.t("supportReplyHint")
                maxLines: 4
            }

            Box {
                id: sendButton
                objectName: "ticketSend"
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(72, sendText.implicitWidth + 28)
                height: 44
                radius: 14
                hasGradient: !sheet.sending
                gradientStart: Theme.brand.primaryGradientStart
                gradientEnd: Theme.brand.primaryGradientEnd
                color: Theme.colors.borderWithOpacity(0.5)

                StyledText {
                    id: sendText
                    anchors.centerIn: parent
                    visible: !sheet.sending
                    text: L10n.t("supportSend")
                    textFormat: Text.PlainText
                    textStyle: Theme.text.button
                    color: Theme.brand.onPrimary
                }
                Spinner {
                    objectName: "ticketSendSpinner"
                    anchors.centerIn: parent
                    width: 18
                    height: 18
                    color: Theme.brand.onPrimary
                    visible: sheet.sending
                }
                MouseArea {
                    objectName: "ticketSendArea"
                    anchors.fill: parent
                    enabled: !sheet.sending
                    onClicked: sheet.submitReply()
                }
            }
        }
    }
}
