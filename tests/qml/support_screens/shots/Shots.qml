import QtQuick
import QtQuick.Window
import Palvenor
import PalvenorTest

// The support, invitation, password-reset and import screens with fake
// holders in one of a few scenes, for a look.
Window {
    id: window
    width: 400
    height: 760
    visible: true
    color: "black"

    property string scene: "support-list"
    readonly property string area: scene.split("-")[0]

    readonly property var sampleTickets: [
        { id: 12, subject: "Slow speed in the evening on every node", level: 1, status: 0, reply_status: 1 },
        { id: 11, subject: "Payment went through but the plan did not renew", level: 2, status: 0, reply_status: 0 },
        { id: 9, level: 0, status: 1, reply_status: 0 },
        { id: 7, subject: "Which node for streaming?", level: 5, status: 1, reply_status: 0 }
    ]

    FakeTicketBloc {
        id: tickets
        Component.onCompleted: {
            if (window.scene === "support-error")
                setState("TicketError", { message: "errorServer" })
            else
                setState("TicketListLoaded", { tickets: window.scene === "support-empty" ? [] : window.sampleTickets })
        }
    }
    FakeInviteBloc {
        id: invite
        Component.onCompleted: {
            if (window.scene === "invite-error")
                setState("InviteError", { message: "errorServer" })
            else
                setState("InviteLoaded", { invite: {
                    codes: window.scene === "invite-no-code" ? [] : [{ code: "PALV3N" }],
                    stat: { commission_pending_balance: 1250, commission_balance: 3400, registered_count: 3 } } })
        }
    }
    FakeAuthBloc { id: auth }
    FakeLocaleBloc { id: locale }
    FakeRouter { id: fakeRouter }
    FakeClipboard { id: fakeClipboard }

    Loader {
        id: loader
        anchors.fill: parent
        sourceComponent: window.area === "support" ? supportPage
                         : window.area === "invite" ? invitePage
                         : window.area === "forgot" ? forgotPage
                         : window.scene === "qr-import" ? qrPage : urlPage
    }

    Component {
        id: supportPage
        HelpSupportPage {
            routerPage: AppRouter.currentPage
            router: fakeRouter
            ticketHolder: tickets
        }
    }
    Component {
        id: invitePage
        InvitePage {
            routerPage: AppRouter.currentPage
            router: fakeRouter
            clipboard: fakeClipboard
            inviteHolder: invite
        }
    }
    Component {
        id: forgotPage
        ForgotPasswordPage {
            routerPage: AppRouter.currentPage
            router: fakeRouter
            authHolder: auth
        }
    }
    Component {
        id: qrPage
        QRImportPage {
            routerPage: AppRouter.currentPage
            router: fakeRouter
            localeHolder: locale
        }
    }
    Component {
        id: urlPage
        URLImportPage {
            routerPage: AppRouter.currentPage
            router: fakeRouter
            clipboard: fakeClipboard
            localeHolder: locale
        }
    }

    // Sheets, filled fields and checks, once the page is up.
    Timer {
        interval: 100
        running: true
        onTriggered: window.stage()
    }

    function stage() {
        const page = loader.item
        if (scene === "support-form") {
            page.openCreateForm()
        } else if (scene === "support-conversation" || scene === "support-conversation-closed") {
            const ticket = page.ticketHolder.tickets.ticketAt(scene === "support-conversation" ? 0 : 2)
            page.openConversation(ticket)
            tickets.answerDetail(scene === "support-conversation"
                ? { id: 12, subject: sampleTickets[0].subject, level: 1, status: 0, reply_status: 1, message: [
                    { message: "Speeds drop to almost nothing after 20:00 on every node I try.", is_me: true },
                    { message: "Thanks for writing. Please try the Demo VLESS node and tell us the result.",
                      is_me: false },
                    { message: "Better now, thanks!", is_me: true } ] }
                : null)
        } else if (scene === "forgot-code") {
            page.step = 1
            page.codeError = "forgotCodeInvalid"
        } else if (scene === "forgot-password") {
            page.step = 2
            page.passwordError = "forgotPasswordTooShort"
            page.confirmationError = "forgotConfirmMismatch"
        } else if (scene === "forgot-email") {
            page.emailError = "forgotEmailInvalid"
        } else if (scene === "url-import") {
            page.paste()
        }
    }

    Component.onCompleted: fakeClipboard.text = "https://panel.example.com/api/v1/client/subscribe?token=3f9c2a7d41e8b6a0"

    SnackHost {
        anchors.fill: parent
    }
}
