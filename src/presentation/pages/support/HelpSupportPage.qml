import QtQuick
import QtQuick.Window
import Palvenor

// Delegates here read the enclosing item by its id. Qt 6.4's qmllint cannot
// check that (it needs `pragma ComponentBehavior: Bound`, from Qt 6.5), so
// its unqualified-access check is off in this file.
// qmllint disable unqualified

// Customer service: the user's tickets, each opening its conversation in a
// sheet, and a form for a new ticket. "/support?action=new" opens the form
// once, after the screen's first frame. Results come back from the ticket
// holder as snack bars and a reloaded list.
RoutedPage {
    id: page
    objectName: "helpSupportPage"

    // The page's own holder: from HolderFactory unless a test gives one.
    property TicketBloc ticketHolder: null
    // What the route's "action" query parameter asks for (SupportLogic.Action).
    readonly property int action: SupportLogic.actionOf(page.query)

    // Set when the page is made with action "new"; cleared when the form
    // opens, so it opens once.
    property bool formPending: false
    property SupportCreateTicketSheet createForm: null
    property SupportTicketSheet conversationSheet: null

    readonly property int kind: ticketHolder !== null ? ticketHolder.kind : TicketBloc.Initial
    readonly property int rowCount: ticketHolder !== null ? ticketHolder.tickets.count : 0

    Component.onCompleted: {
        if (ticketHolder === null)
            ticketHolder = HolderFactory.ticketHolder(page)
        formPending = action === SupportLogic.NewTicket
    }

    function openCreateForm() {
        if (createForm !== null)
            return
        createForm = createFormComponent.createObject(page, { ticketHolder: page.ticketHolder })
        createForm.open()
    }

    function openConversation(ticket: ticketItem) {
        if (!ticket.hasId || conversationSheet !== null)
            return
        conversationSheet = conversationComponent.createObject(page, { ticketHolder: page.ticketHolder,
                                                                      cardTicket: ticket })
        conversationSheet.start()
    }

    function refresh() {
        if (ticketHolder !== null)
            ticketHolder.requestTickets()
    }

    // The form opens after the first frame of the page has been drawn.
    Connections {
        target: page.Window.window
        enabled: page.formPending
        ignoreUnknownSignals: true
        function onFrameSwapped() {
            page.formPending = false
            openTimer.start()
        }
    }

    Timer {
        id: openTimer
        interval: 0
        onTriggered: page.openCreateForm()
    }

    // Success and failure of the holder's requests, as snack bars.
    Connections {
        target: page.ticketHolder
        enabled: page.active
        ignoreUnknownSignals: true
        function onStateChanged() {
            switch (page.ticketHolder.kind) {
            case TicketBloc.Created:
            case TicketBloc.Replied:
            case TicketBloc.Closed:
                Snacks.showSuccess(L10n.t("supportSuccess"))
                break
            case TicketBloc.Error:
                Snacks.showError(L10n.error(page.ticketHolder.message))
                break
            }
        }
    }

    Component {
        id: createFormComponent
        SupportCreateTicketSheet {
            onClosed: {
                page.createForm = null
                destroy()
            }
        }
    }

    Component {
        id: conversationComponent
        SupportTicketSheet {
            onClosed: {
                page.conversationSheet = null
                destroy()
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.bgPrimary
    }

    PalvenorAppBar {
        id: appBar
        objectName: "supportAppBar"
        title: L10n.t("supportTitle")
        function back() {
            page.router.pop()
        }
    }

    Item {
        id: body
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        Spinner {
            objectName: "supportLoading"
            anchors.centerIn: parent
            width: 36
            height: 36
            strokeWidth: 3
            color: Theme.brand.primary
            visible: page.kind !== TicketBloc.Error && page.kind !== TicketBloc.ListLoaded
        }

        Column {
            objectName: "supportError"
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 360)
            spacing: 16
            visible: page.kind === TicketBloc.Error

            Icon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: Icons.errorOutline
                size: 64
                color: Theme.brand.error
            }
            StyledText {
                objectName: "supportErrorText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: page.kind === TicketBloc.Error ? L10n.error(page.ticketHolder.message) : ""
                textStyle: Theme.text.body
                color: Theme.colors.textSecondary
            }
            PalvenorPrimaryButton {
                objectName: "supportRetry"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 160
                height: 48
                text: L10n.t("supportRetry")
                onClicked: page.refresh()
            }
        }

        Column {
            objectName: "supportEmpty"
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 360)
            spacing: 12
            visible: page.kind === TicketBloc.ListLoaded && page.rowCount === 0

            Icon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: Icons.supportAgent
                size: 64
                color: Theme.colors.textTertiary
            }
            StyledText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: L10n.t("supportEmpty")
                textFormat: Text.PlainText
                textStyle: Theme.text.h4
            }
            StyledText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: L10n.t("supportEmptyHint")
                textFormat: Text.PlainText
                textStyle: Theme.text.bodySmall
                color: Theme.colors.textTertiary
            }
        }

        PageListView {
            id: list
            objectName: "supportList"
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            visible: page.kind === TicketBloc.ListLoaded && page.rowCount > 0
            model: page.ticketHolder !== null ? page.ticketHolder.tickets : null
            spacing: 12
            topMargin: 8
            // Room for the floating button.
            bottomMargin: 96
            boundsBehavior: Flickable.DragOverBounds

            delegate: SupportTicketCard {
                required property int index
                required ticket
                objectName: "ticketCard" + index
                width: list.width
                onOpened: page.openConversation(ticket)
            }
        }

        // The list reloads when pulled down; the indicator does not wait.
        PullToRefresh {
            objectName: "supportPullToRefresh"
            target: list
            onRefresh: page.refresh()
        }
    }

    // The floating "New Ticket" button.
    Item {
        id: newTicket
        objectName: "supportNewTicket"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 20
        width: newTicketRow.implicitWidth + 40
        height: 52

        SoftShadow {
            anchors.fill: parent
            color: Theme.brand.primaryWithOpacity(0.35)
            cornerRadius: 18
            offsetY: 6
            blur: 16
        }
        Box {
            anchors.fill: parent
            radius: 18
            color: Theme.brand.primary
        }
        Rectangle {
            anchors.fill: parent
            radius: 18
            color: Theme.brand.onPrimary
            opacity: newTicketArea.pressed ? 0.15 : 0
        }
        Row {
            id: newTicketRow
            anchors.centerIn: parent
            spacing: 8
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: Icons.add
                size: 22
                color: Theme.brand.onPrimary
            }
            StyledText {
                anchors.verticalCenter: parent.verticalCenter
                text: L10n.t("supportNewTicket")
                textFormat: Text.PlainText
                textStyle: Theme.text.button
                color: Theme.brand.onPrimary
            }
        }
        MouseArea {
            id: newTicketArea
            objectName: "supportNewTicketArea"
            anchors.fill: parent
            onClicked: page.openCreateForm()
        }
    }
}
