import QtQuick
import QtTest
import Palvenor
import PalvenorTest

TestCase {
    id: testCase
    name: "HelpSupport"
    when: windowShown
    visible: true
    width: 400
    height: 720

    readonly property var sampleTickets: [
        { id: 1, subject: "Slow speed", level: 1, status: 0, reply_status: 1 },
        { id: 2, subject: "Refund", level: 2, status: 1, reply_status: 0 }
    ]

    Component {
        id: pageComponent
        HelpSupportPage {
            width: 400
            height: 720
        }
    }
    Component { id: ticketsComponent; FakeTicketBloc {} }
    Component { id: routerComponent; FakeRouter {} }

    SignalSpy {
        id: snacks
        target: Snacks
        signalName: "requested"
    }

    function initTestCase() {
        Localization.language = "en"
    }

    function init() {
        snacks.clear()
    }

    // A page on top of the real router's stack at `location` (so that it is
    // active and reads the route's query), with a fake router for its own
    // navigation and a fake ticket holder.
    function makePage(kind, fields, location) {
        const tickets = createTemporaryObject(ticketsComponent, testCase)
        tickets.setState(kind, fields || {})
        AppRouter.go(location || "/support")
        const page = createTemporaryObject(pageComponent, testCase, {
            ticketHolder: tickets, router: createTemporaryObject(routerComponent, testCase),
            routerPage: AppRouter.currentPage
        })
        verify(page !== null)
        verify(page.active)
        return page
    }

    function card(page, index) {
        const list = findChild(page, "supportList")
        list.forceLayout()
        let found = null
        tryVerify(() => (found = findChild(list, "ticketCard" + index)) !== null)
        return found
    }

    function openSheet(page, index) {
        mouseClick(findChild(card(page, index), "cardArea"))
        tryVerify(() => page.conversationSheet !== null && page.conversationSheet.opened)
        return page.conversationSheet
    }

    function closeSheet(sheet, page) {
        sheet.close()
        tryVerify(() => page.conversationSheet === null && page.createForm === null)
    }

    function test_bodyByState_data() {
        return [
            { tag: "initial", kind: "TicketInitial", fields: {}, shown: "supportLoading" },
            { tag: "loading", kind: "TicketLoading", fields: {}, shown: "supportLoading" },
            { tag: "submitting", kind: "TicketSubmitting", fields: {}, shown: "supportLoading" },
            { tag: "created", kind: "TicketCreated", fields: {}, shown: "supportLoading" },
            { tag: "error", kind: "TicketError", fields: { message: "errorUserNotFound" }, shown: "supportError" },
            { tag: "no tickets", kind: "TicketListLoaded", fields: { tickets: [] }, shown: "supportEmpty" },
            { tag: "tickets", kind: "TicketListLoaded", fields: { tickets: [{ id: 1 }] }, shown: "supportList" }
        ]
    }

    function test_bodyByState(data) {
        const page = makePage(data.kind, data.fields)
        for (const name of ["supportLoading", "supportError", "supportEmpty", "supportList"])
            compare(findChild(page, name).visible, name === data.shown, name)
    }

    function test_errorViewRetries() {
        const page = makePage("TicketError", { message: "errorUserNotFound" })
        compare(findChild(page, "supportErrorText").text, "User not found")
        mouseClick(findChild(findChild(page, "supportRetry"), "primaryButtonArea"))
        compare(page.ticketHolder.names(), ["requestTickets"])
    }

    function test_pullAsksForTheList() {
        const page = makePage("TicketListLoaded", { tickets: sampleTickets })
        findChild(page, "supportPullToRefresh").refresh()
        compare(page.ticketHolder.names(), ["requestTickets"])
    }

    function test_snackBars_data() {
        return [
            { tag: "created", kind: "TicketCreated", text: "Success", error: false },
            { tag: "replied", kind: "TicketReplied", text: "Success", error: false },
            { tag: "closed", kind: "TicketClosed", text: "Success", error: false },
            { tag: "error", kind: "TicketError", message: "errorUserNotFound", text: "User not found", error: true }
        ]
    }

    function test_snackBars(data) {
        const page = makePage("TicketLoading", {})
        page.ticketHolder.setState(data.kind, { message: data.message })
        compare(snacks.count, 1)
        compare(snacks.signalArguments[0][0], data.text)
        verify(Qt.colorEqual(snacks.signalArguments[0][1], data.error ? Snacks.errorColor : Snacks.successColor))
    }

    function test_noSnackBarsUnderAnotherPage() {
        const page = makePage("TicketLoading", {})
        AppRouter.push("/invite")
        verify(!page.active)
        page.ticketHolder.setState("TicketCreated")
        compare(snacks.count, 0)
    }

    function test_cardTexts_data() {
        return [
            { tag: "subject and open", ticket: { id: 5, subject: "Hello", status: 0, level: 0 },
              subject: "Hello", status: "Open", priority: "Low", badge: false },
            { tag: "no subject", ticket: { id: 5, status: 0 }, subject: "No Subject", status: "Open",
              priority: "Low", badge: false },
            { tag: "no status is closed", ticket: { id: 5, subject: "S" }, subject: "S", status: "Closed",
              priority: "Low", badge: false },
            { tag: "medium", ticket: { id: 5, level: 1, status: 1 }, subject: "No Subject", status: "Closed",
              priority: "Medium", badge: false },
            { tag: "high", ticket: { id: 5, level: 2, status: 0 }, subject: "No Subject", status: "Open",
              priority: "High", badge: false },
            { tag: "level 3", ticket: { id: 5, level: 3 }, subject: "No Subject", status: "Closed",
              priority: "Unknown", badge: false },
            { tag: "level -1", ticket: { id: 5, level: -1 }, subject: "No Subject", status: "Closed",
              priority: "Unknown", badge: false },
            { tag: "new reply", ticket: { id: 5, reply_status: 1 }, subject: "No Subject", status: "Closed",
              priority: "Low", badge: true },
            { tag: "reply status 2", ticket: { id: 5, reply_status: 2 }, subject: "No Subject", status: "Closed",
              priority: "Low", badge: false },
            { tag: "markup stays text", ticket: { id: 5, subject: "<b>bold</b>" }, subject: "<b>bold</b>",
              status: "Closed", priority: "Low", badge: false }
        ]
    }

    function test_cardTexts(data) {
        const page = makePage("TicketListLoaded", { tickets: [data.ticket] })
        const row = card(page, 0)
        compare(findChild(row, "ticketSubject").text, data.subject)
        compare(findChild(row, "ticketSubject").textFormat, Text.PlainText)
        compare(findChild(row, "ticketStatusText").text, data.status)
        compare(findChild(row, "ticketPriority").text, data.priority)
        compare(findChild(row, "ticketNumber").text, "#5")
        compare(findChild(row, "ticketNewBadge").visible, data.badge)
    }

    function test_actionNewOpensTheFormOnce() {
        const page = makePage("TicketListLoaded", { tickets: [] }, "/support?tab=tickets&action=new")
        tryVerify(() => page.createForm !== null && page.createForm.opened)
        closeSheet(page.createForm, page)
        // Later frames do not open it again.
        page.width = 380
        wait(200)
        compare(page.createForm, null)
        verify(!page.formPending)
    }

    function test_otherActionsOpenNothing_data() {
        return [{ tag: "none", location: "/support" }, { tag: "other", location: "/support?action=old" }]
    }

    function test_otherActionsOpenNothing(data) {
        const page = makePage("TicketListLoaded", { tickets: [] }, data.location)
        wait(200)
        compare(page.createForm, null)
    }

    function formField(form, name) {
        return findChild(form.contentItem, name + "Input")
    }

    function test_submitSendsTrimmedFields_data() {
        return [
            { tag: "default priority", subject: "  Slow  ", message: "\n It is slow ", pick: -1,
              sent: { subject: "Slow", message: "It is slow", level: 0 } },
            { tag: "high", subject: "Refund", message: "Please", pick: 2,
              sent: { subject: "Refund", message: "Please", level: 2 } },
            { tag: "blank subject", subject: "   ", message: "Body", pick: 1, sent: null },
            { tag: "blank message", subject: "Subject", message: " \n ", pick: 1, sent: null }
        ]
    }

    function test_submitSendsTrimmedFields(data) {
        const page = makePage("TicketListLoaded", { tickets: [] })
        mouseClick(findChild(page, "supportNewTicketArea"))
        tryVerify(() => page.createForm !== null && page.createForm.opened)
        const form = page.createForm
        formField(form, "createTicketSubject").text = data.subject
        formField(form, "createTicketMessage").text = data.message
        if (data.pick >= 0)
            mouseClick(findChild(form.contentItem, "createTicketPriorityArea" + data.pick))
        mouseClick(findChild(findChild(form.contentItem, "createTicketSubmit"), "primaryButtonArea"))
        if (data.sent === null) {
            compare(page.ticketHolder.names(), [])
            verify(form.opened)
            closeSheet(form, page)
            return
        }
        compare(page.ticketHolder.names(), ["createTicket"])
        const sent = page.ticketHolder.events[0]
        compare(sent.subject, data.sent.subject)
        compare(sent.message, data.sent.message)
        compare(sent.level, data.sent.level)
        tryVerify(() => page.createForm === null)
    }

    function test_formStartsAfresh() {
        const page = makePage("TicketListLoaded", { tickets: [] })
        mouseClick(findChild(page, "supportNewTicketArea"))
        tryVerify(() => page.createForm !== null && page.createForm.opened)
        formField(page.createForm, "createTicketSubject").text = "Kept?"
        mouseClick(findChild(page.createForm.contentItem, "createTicketPriorityArea2"))
        closeSheet(page.createForm, page)
        mouseClick(findChild(page, "supportNewTicketArea"))
        tryVerify(() => page.createForm !== null && page.createForm.opened)
        compare(formField(page.createForm, "createTicketSubject").text, "")
        compare(page.createForm.level, 0)
        closeSheet(page.createForm, page)
    }

    function test_conversationShowsTheFetchedTicketAndReplies() {
        const page = makePage("TicketListLoaded", { tickets: sampleTickets })
        const sheet = openSheet(page, 0)
        compare(page.ticketHolder.events[0].name, "openConversation")
        compare(page.ticketHolder.events[0].ticketId, 1)
        verify(findChild(sheet.contentItem, "ticketSheetSpinner").visible)

        page.ticketHolder.answerDetail({ id: 1, subject: "Slow speed (fetched)", status: 0, level: 1,
                                         message: [{ message: "Mine", is_me: true }, { message: "Theirs", is_me: false },
                                                   { is_me: false }] })
        tryVerify(() => !sheet.loading)
        compare(findChild(sheet.contentItem, "ticketSheetTitle").text, "#1 - Slow speed (fetched)")
        const messages = findChild(sheet.contentItem, "ticketSheetMessages")
        compare(messages.count, 3)
        verify(findChild(sheet.contentItem, "ticketSheetClose").visible)
        verify(findChild(sheet.contentItem, "ticketSheetComposer").visible)

        findChild(sheet.contentItem, "ticketReplyInput").text = "   "
        mouseClick(findChild(sheet.contentItem, "ticketSendArea"))
        compare(page.ticketHolder.names(), ["openConversation"])
        findChild(sheet.contentItem, "ticketReplyInput").text = "  Thanks!\n"
        mouseClick(findChild(sheet.contentItem, "ticketSendArea"))
        compare(page.ticketHolder.names(), ["openConversation", "replyTicket"])
        compare(page.ticketHolder.events[1].ticketId, 1)
        compare(page.ticketHolder.events[1].message, "Thanks!")
        tryVerify(() => page.conversationSheet === null)
    }

    function test_closeTicketWithoutConfirmation() {
        const page = makePage("TicketListLoaded", { tickets: sampleTickets })
        const sheet = openSheet(page, 0)
        page.ticketHolder.answerDetail(sampleTickets[0])
        tryVerify(() => !sheet.loading)
        mouseClick(findChild(sheet.contentItem, "ticketSheetCloseArea"))
        compare(page.ticketHolder.names(), ["openConversation", "closeTicket"])
        compare(page.ticketHolder.events[1].ticketId, 1)
        tryVerify(() => page.conversationSheet === null)
    }

    function test_failedFetchShowsTheCardsTicket() {
        const page = makePage("TicketListLoaded", { tickets: sampleTickets })
        const sheet = openSheet(page, 1)
        page.ticketHolder.answerDetail(null)
        tryVerify(() => !sheet.loading)
        compare(findChild(sheet.contentItem, "ticketSheetTitle").text, "#2 - Refund")
        // A closed ticket: neither "Close Ticket" nor a composer.
        verify(!findChild(sheet.contentItem, "ticketSheetClose").visible)
        verify(!findChild(sheet.contentItem, "ticketSheetComposer").visible)
        compare(snacks.count, 0)
        closeSheet(sheet, page)
    }

    function test_dismissedConversationIgnoresALateAnswer() {
        const page = makePage("TicketListLoaded", { tickets: sampleTickets })
        const sheet = openSheet(page, 0)
        compare(page.ticketHolder.waitingConversations, 1)
        closeSheet(sheet, page)
        // The conversation went with its sheet.
        compare(page.ticketHolder.waitingConversations, 0)
        page.ticketHolder.answerDetail(sampleTickets[0])
        wait(50)
        compare(page.conversationSheet, null)
        // Another ticket opens normally afterwards.
        const next = openSheet(page, 1)
        page.ticketHolder.answerDetail(sampleTickets[1])
        tryVerify(() => !next.loading)
        compare(findChild(next.contentItem, "ticketSheetTitle").text, "#2 - Refund")
        closeSheet(next, page)
    }

    function test_backPops() {
        const page = makePage("TicketLoading")
        mouseClick(findChild(page, "appBarBackArea"))
        compare(page.router.calls, ["pop"])
    }

    function test_ticketWithoutIdOpensNothing() {
        const page = makePage("TicketListLoaded", { tickets: [{ subject: "No id" }] })
        mouseClick(findChild(card(page, 0), "cardArea"))
        wait(50)
        compare(page.conversationSheet, null)
        compare(page.ticketHolder.names(), [])
    }
}
