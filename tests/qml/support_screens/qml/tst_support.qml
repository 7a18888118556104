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

    function cleanup() {
        // A test may have made the window short.
        testCase.height = 720
        tryCompare(testCase.Window.window, "height", 720)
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

    // The sheet holding a support text box, open: the new-ticket form for
    // its subject and message, an open ticket's conversation for the reply.
    function openFormOf(page, name) {
        if (name === "ticketReply") {
            const sheet = openSheet(page, 0)
            page.ticketHolder.answerDetail(sampleTickets[0])
            tryVerify(() => !sheet.loading)
            return sheet
        }
        mouseClick(findChild(page, "supportNewTicketArea"))
        tryVerify(() => page.createForm !== null && page.createForm.opened)
        return page.createForm
    }

    // A press anywhere in a support text box, on its padding too, focuses the
    // field with the caret at the nearest place of the lines in sight, in the
    // press's column; what is typed next goes in there. `column` is the text
    // position whose column is pressed (-1: the box's right padding).
    function test_pressInTheBoxFocusesTheField_data() {
        const lines = "First line\nSecond line\nThird line"
        const many = "one\ntwo\nthree\nfour\nfive\nsix\nseven\neight"
        return [
            { tag: "subject, empty, top", box: "createTicketSubject", text: "", at: "top", column: 0,
              after: "ab" },
            { tag: "subject, empty, bottom", box: "createTicketSubject", text: "", at: "bottom", column: 0,
              after: "ab" },
            { tag: "subject, top, mid-text", box: "createTicketSubject", text: "Slow speed", at: "top", column: 4,
              after: "Slowab speed" },
            { tag: "subject, bottom-right corner", box: "createTicketSubject", text: "Slow speed", at: "bottom",
              column: -1, after: "Slow speedab" },
            { tag: "message, empty, bottom", box: "createTicketMessage", text: "", at: "bottom", column: 0,
              after: "ab" },
            { tag: "message, top, first line", box: "createTicketMessage", text: lines, at: "top", column: 5,
              after: "Firstab line\nSecond line\nThird line" },
            { tag: "message, bottom-right, end of the last line", box: "createTicketMessage", text: lines,
              at: "bottom", column: -1, after: lines + "ab" },
            { tag: "message, bottom, last line", box: "createTicketMessage", text: lines, at: "bottom",
              column: lines.lastIndexOf("line"), after: "First line\nSecond line\nThird abline" },
            // Scrolled to its end: the press lands on a line in sight, not
            // on the text's first line.
            { tag: "message scrolled, top", box: "createTicketMessage", text: many, scrolled: true, at: "top",
              column: 0, after: null },
            { tag: "reply, empty, top", box: "ticketReply", text: "", at: "top", column: 0, after: "ab" },
            { tag: "reply, empty, bottom", box: "ticketReply", text: "", at: "bottom", column: 0, after: "ab" },
            { tag: "reply, bottom, mid-text", box: "ticketReply", text: "Thanks", at: "bottom", column: 3,
              after: "Thaabnks" }
        ]
    }

    function test_pressInTheBoxFocusesTheField(data) {
        // A short window: the new-ticket form scrolls in its sheet.
        testCase.height = 480
        tryCompare(testCase.Window.window, "height", 480)
        const page = makePage("TicketListLoaded", { tickets: sampleTickets })
        const sheet = openFormOf(page, data.box)
        const box = findChild(sheet.contentItem, data.box + "Box")
        const input = findChild(box, data.box + "Input")
        const scroller = findChild(box, data.box + "Scroller")
        input.text = data.text
        input.cursorPosition = data.scrolled ? input.length : 0
        if (data.scrolled)
            tryVerify(() => scroller.contentY > 0, 5000, "the box did not scroll")
        verify(!input.activeFocus)
        // The lines partly in sight before the press, by their first position.
        const inSight = []
        let start = 0
        for (const line of input.text.split("\n")) {
            const rect = input.positionToRectangle(start)
            if (rect.y + rect.height > scroller.contentY && rect.y < scroller.contentY + scroller.height)
                inSight.push(start)
            start += line.length + 1
        }

        const x = data.column < 0
            ? box.width - 7
            : input.mapToItem(box, input.positionToRectangle(data.column).x, 0).x + 1
        const y = data.at === "top" ? 7 : box.height - 7
        mouseClick(box, x, y)
        verify(input.activeFocus, "the field has no focus")
        keyClick(Qt.Key_A)
        keyClick(Qt.Key_B)
        if (data.after !== null) {
            compare(input.text, data.after)
        } else {
            const at = input.text.indexOf("ab")
            verify(at > 0, "typed at the text's start: " + JSON.stringify(input.text))
            compare(input.text.slice(0, at) + input.text.slice(at + 2), data.text)
            verify(inSight.indexOf(at) >= 0, "typed at " + at + ", lines in sight at " + inSight)
        }
        verify(!findChild(box, data.box + "Hint").visible)
        closeSheet(sheet, page)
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
