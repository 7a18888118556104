import QtQuick
import QtTest
import Palvenor
import PalvenorTest

TestCase {
    id: testCase
    name: "Invite"
    when: windowShown
    visible: true
    width: 400
    height: 760

    Component {
        id: pageComponent
        InvitePage {
            width: 400
            height: 760
        }
    }
    Component { id: inviteComponent; FakeInviteBloc {} }
    Component { id: routerComponent; FakeRouter {} }
    Component { id: clipboardComponent; FakeClipboard {} }

    SignalSpy {
        id: snacks
        target: Snacks
        signalName: "requested"
    }

    function initTestCase() {
        Localization.language = "ru"
    }

    function cleanupTestCase() {
        Localization.language = "en"
    }

    function init() {
        snacks.clear()
    }

    function makePage(kind, fields) {
        const invite = createTemporaryObject(inviteComponent, testCase)
        invite.setState(kind, fields || {})
        AppRouter.go("/invite")
        const page = createTemporaryObject(pageComponent, testCase, {
            inviteHolder: invite, router: createTemporaryObject(routerComponent, testCase),
            clipboard: createTemporaryObject(clipboardComponent, testCase), routerPage: AppRouter.currentPage
        })
        verify(page !== null)
        return page
    }

    function label(page, name) {
        return findChild(findChild(page, name), "toolkitButtonLabel").text
    }

    function test_bodyByState_data() {
        return [
            { tag: "initial", kind: "InviteInitial", fields: {}, shown: "" },
            { tag: "loading", kind: "InviteLoading", fields: {}, shown: "inviteLoading" },
            { tag: "generating", kind: "InviteGenerating", fields: {}, shown: "inviteLoading" },
            { tag: "error", kind: "InviteError", fields: { message: "errorServer" }, shown: "inviteError" },
            { tag: "loaded", kind: "InviteLoaded", fields: { invite: {} }, shown: "inviteContent" }
        ]
    }

    function test_bodyByState(data) {
        const page = makePage(data.kind, data.fields)
        for (const name of ["inviteLoading", "inviteError", "inviteContent"])
            compare(findChild(page, name).visible, name === data.shown, name)
    }

    function test_errorViewRetriesWithoutASnack() {
        const page = makePage("InviteError", { message: "errorUserNotFound" })
        // The message in the active language; the screen's own texts English.
        compare(findChild(page, "inviteErrorText").text, "Пользователь не найден")
        compare(label(page, "inviteRetry"), "Retry")
        mouseClick(findChild(findChild(page, "inviteRetry"), "toolkitButtonArea"))
        compare(page.inviteHolder.names(), ["load"])
        compare(snacks.count, 0)
    }

    function test_commissionFigures_data() {
        return [
            { tag: "no statistics", invite: { codes: [] }, invited: "0", total: "¥0.00", pending: "¥0.00" },
            { tag: "empty statistics", invite: { stat: {} }, invited: "0", total: "¥0.00", pending: "¥0.00" },
            { tag: "pending 1234", invite: { stat: { commission_pending_balance: 1234, registered_count: 7 } },
              invited: "7", total: "¥12.34", pending: "¥12.34" },
            { tag: "total includes pending",
              invite: { stat: { commission_pending_balance: 500, commission_balance: 1500, registered_count: 2 } },
              invited: "2", total: "¥20.00", pending: "¥5.00" },
            { tag: "balance only", invite: { stat: { commission_balance: 1 } }, invited: "0", total: "¥0.01",
              pending: "¥0.00" }
        ]
    }

    function test_commissionFigures(data) {
        const page = makePage("InviteLoaded", { invite: data.invite })
        compare(findChild(findChild(page, "inviteInvited"), "inviteStatValue").text, data.invited)
        compare(findChild(findChild(page, "inviteTotal"), "inviteStatValue").text, data.total)
        compare(findChild(findChild(page, "invitePending"), "inviteStatValue").text, data.pending)
    }

    function test_codeAndButtons_data() {
        return [
            { tag: "no codes", codes: [], shown: "N/A", enabled: false },
            { tag: "absent codes", codes: undefined, shown: "N/A", enabled: false },
            { tag: "the first of several", codes: [{ code: "FIRST1" }, { code: "SECOND" }], shown: "FIRST1",
              enabled: true }
        ]
    }

    function test_codeAndButtons(data) {
        const invite = data.codes === undefined ? {} : { codes: data.codes }
        const page = makePage("InviteLoaded", { invite: invite })
        compare(findChild(page, "inviteCode").text, data.shown)
        compare(findChild(page, "inviteCopy").enabled, data.enabled)
        compare(findChild(page, "inviteShare").enabled, data.enabled)
        verify(findChild(page, "inviteGenerate").enabled)
        mouseClick(findChild(findChild(page, "inviteGenerate"), "toolkitButtonArea"))
        compare(page.inviteHolder.names(), ["generateCode"])
    }

    function test_copyWritesTheClipboard() {
        const page = makePage("InviteLoaded", { invite: { codes: [{ code: "PALV3N" }] } })
        page.clipboard.text = "something else"
        mouseClick(findChild(findChild(page, "inviteCopy"), "toolkitButtonArea"))
        compare(page.clipboard.text, "PALV3N")
        compare(snacks.count, 1)
        compare(snacks.signalArguments[0][0], "Invite code copied")
    }

    function test_shareOnlyShowsASnack() {
        const page = makePage("InviteLoaded", { invite: { codes: [{ code: "PALV3N" }] } })
        page.clipboard.text = "untouched"
        mouseClick(findChild(findChild(page, "inviteShare"), "toolkitButtonArea"))
        compare(snacks.count, 1)
        compare(snacks.signalArguments[0][0], "Share invite code: PALV3N")
        compare(page.clipboard.text, "untouched")
        compare(page.inviteHolder.names(), [])
        compare(page.router.calls, [])
    }

    function test_backPops() {
        const page = makePage("InviteLoading")
        mouseClick(findChild(page, "toolkitAppBarBackArea"))
        compare(page.router.calls, ["pop"])
    }
}
