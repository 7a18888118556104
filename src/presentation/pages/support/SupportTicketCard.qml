import QtQuick
import Palvenor

// One ticket of the list: the subject and the status chip, then the number,
// the priority and, for a new reply, the "NEW" badge. A tap asks to open the
// conversation.
PalvenorCard {
    id: card

    property ticketItem ticket
    signal opened()

    radius: 28
    padding: 18
    tappable: true
    height: lines.implicitHeight + 2 * padding
    onTapped: card.opened()

    Column {
        id: lines
        width: parent.width
        spacing: 10

        Item {
            width: parent.width
            height: Math.max(subject.implicitHeight, statusChip.height)

            StyledText {
                id: subject
                objectName: "ticketSubject"
                anchors.left: parent.left
                anchors.right: statusChip.left
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: card.ticket.hasSubject ? card.ticket.subject : L10n.t("supportNoSubject")
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                textStyle: Theme.text.h4
            }

            // The status chip: open in green, closed in grey.
            Box {
                id: statusChip
                objectName: "ticketStatusChip"
                readonly property color tone: card.ticket.isOpen ? Theme.brand.success : Theme.brand.grey
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: statusText.implicitWidth + 20
                height: statusText.implicitHeight + 8
                radius: height / 2
                color: Theme.withAlpha(tone, 0.15)
                borderColor: Theme.withAlpha(tone, 0.5)
                borderWidth: 1
                StyledText {
                    id: statusText
                    objectName: "ticketStatusText"
                    anchors.centerIn: parent
                    text: L10n.t(card.ticket.isOpen ? "supportOpen" : "supportClosed")
                    textFormat: Text.PlainText
                    textStyle: Theme.text.caption
                    font.weight: Font.DemiBold
                    color: statusChip.tone
                }
            }
        }

        Row {
            spacing: 12

            StyledText {
                objectName: "ticketNumber"
                anchors.verticalCenter: parent.verticalCenter
                text: "#" + card.ticket.id
                textFormat: Text.PlainText
                textStyle: Theme.text.bodySmall
                color: Theme.colors.textTertiary
            }
            StyledText {
                objectName: "ticketPriority"
                anchors.verticalCenter: parent.verticalCenter
                text: L10n.t(SupportLogic.priorityKey(card.ticket))
                textFormat: Text.PlainText
                textStyle: Theme.text.bodySmall
                font.weight: Font.DemiBold
                color: SupportLogic.priorityColor(card.ticket)
            }
            Box {
                objectName: "ticketNewBadge"
                anchors.verticalCenter: parent.verticalCenter
                visible: card.ticket.hasNewReply
                width: badgeText.implicitWidth + 14
                height: badgeText.implicitHeight + 4
                radius: height / 2
                hasGradient: true
                gradientStart: Theme.brand.primaryGradientStart
                gradientEnd: Theme.brand.primaryGradientEnd
                StyledText {
                    id: badgeText
                    anchors.centerIn: parent
                    text: L10n.t("supportNewReply")
                    textFormat: Text.PlainText
                    textStyle: Theme.text.caption
                    font.weight: Font.Bold
                    color: Theme.brand.onPrimary
                }
            }
        }
    }
}
