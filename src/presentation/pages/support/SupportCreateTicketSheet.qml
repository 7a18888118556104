import QtQuick
import Palvenor

// Delegates here read the enclosing item by its id. Qt 6.4's qmllint cannot
// check that (it needs `pragma ComponentBehavior: Bound`, from Qt 6.5), so
// its unqualified-access check is off in this file.
// qmllint disable unqualified

// The new-ticket form in a bottom sheet: subject, message and one of three
// priorities (low at first). "Submit Ticket" sends the trimmed texts and
// closes the form; a blank subject or message sends nothing and keeps it
// open. Each opening is a new form.
BottomSheet {
    id: sheet
    objectName: "createTicketSheet"

    property TicketBloc ticketHolder: null
    property int level: 0

    function submit() {
        const fields = SupportLogic.newTicket(subjectField.text, messageField.text)
        if (fields[0] === "")
            return
        if (ticketHolder !== null)
            ticketHolder.createTicket(fields[0], fields[1], level)
        close()
    }

    Column {
        width: sheet.width
        topPadding: 10
        // A desktop has no on-screen keyboard to make room for.
        bottomPadding: 18
        leftPadding: 22
        rightPadding: 22
        spacing: 16

        readonly property real innerWidth: width - leftPadding - rightPadding

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 40
            height: 4
            radius: 2
            color: Theme.colors.borderWithOpacity(0.9)
        }

        StyledText {
            objectName: "createTicketTitle"
            text: L10n.t("supportCreateTitle")
            textFormat: Text.PlainText
            textStyle: Theme.text.h3
        }

        SupportTextField {
            id: subjectField
            objectName: "createTicketSubject"
            width: parent.innerWidth
            label: L10n.t("supportSubject")
            hint: L10n.t("supportSubjectHint")
        }

        SupportTextField {
            id: messageField
            objectName: "createTicketMessage"
            width: parent.innerWidth
            label: L10n.t("supportMessage")
            hint: L10n.t("supportMessageHint")
            maxLines: 4
        }

        StyledText {
            text: L10n.t("supportPriority")
            textFormat: Text.PlainText
            textStyle: Theme.text.bodyMedium
            color: Theme.colors.textSecondary
        }

        Row {
            id: choices
            width: parent.innerWidth
            spacing: 10

            Repeater {
                model: 3
                delegate: Box {
                    id: choice
                    required property int index
                    readonly property bool marked: sheet.level === index
                    readonly property color tone: SupportLogic.priorityColorOfLevel(index)
                    objectName: "createTicketPriority" + index
                    width: (choices.width - 2 * choices.spacing) / 3
                    height: 44
                    radius: 12
                    color: marked ? Theme.withAlpha(tone, 0.16) : Theme.colors.bgCardWithOpacity(0.8)
                    borderColor: marked ? tone : Theme.colors.borderWithOpacity(0.6)
                    borderWidth: marked ? 2 : 1

                    StyledText {
                        anchors.centerIn: parent
                        text: L10n.t(SupportLogic.priorityKeyOfLevel(choice.index))
                        textFormat: Text.PlainText
                        textStyle: Theme.text.bodyMedium
                        font.weight: choice.marked ? Font.DemiBold : Font.Normal
                        color: choice.marked ? choice.tone : Theme.colors.textSecondary
                    }
                    MouseArea {
                        objectName: "createTicketPriorityArea" + choice.index
                        anchors.fill: parent
                        onClicked: sheet.level = choice.index
                    }
                }
            }
        }

        PalvenorPrimaryButton {
            objectName: "createTicketSubmit"
            width: parent.innerWidth
            text: L10n.t("supportSubmit")
            onClicked: sheet.submit()
        }
    }
}
