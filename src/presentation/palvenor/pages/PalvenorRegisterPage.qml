import QtQuick
import Palvenor

// Registration: e-mail, verification code (with its 60 s resend countdown),
// password, confirmation and an optional invitation code in one form. Like
// sign-in it only sends requests and shows snack bars; the sign-in listener
// of the root view moves on after success.
RoutedPage {
    id: page
    objectName: "palvenorRegisterPage"

    property var router: AppRouter
    // The sign-in holder's face: kind, message, sendCode(email),
    // registerAccount(email, password, emailCode, inviteCode).
    property var authHolder: null
    property var localeHolder: null

    property bool passwordHidden: true
    property bool confirmationHidden: true
    readonly property alias countdown: countdown
    readonly property string kind: authHolder !== null ? authHolder.kind : ""
    readonly property bool loading: kind === "AuthLoading"
    readonly property bool sendingCode: kind === "AuthCodeSending"
    readonly property bool canSendCode: countdown.seconds <= 0 && !sendingCode

    function fieldMessage(key: string): string {
        return key === "" ? "" : L10n.t(key)
    }

    // Enter in a field does what the Register button does while it is live.
    function submit() {
        if (!page.loading)
            onRegister()
    }

    function onRegister() {
        if (!form.validate())
            return
        const request = AuthForm.registerRequest(emailField.text, passwordField.text, codeField.text,
                                                 inviteField.text)
        if (authHolder)
            authHolder.registerAccount(request.email, request.password, request.emailCode, request.inviteCode)
    }

    // The form is not validated for this; only the address is checked.
    function sendVerificationCode() {
        const email = AuthForm.codeRequestEmail(emailField.text)
        if (email === null) {
            Snacks.showError(L10n.t("authEmailInvalid"))
            return
        }
        if (authHolder)
            authHolder.sendCode(email)
        countdown.start()
    }

    CodeCountdown {
        id: countdown
    }

    // Reacts to new states only while this page is on top.
    Connections {
        target: page.authHolder
        enabled: page.active
        ignoreUnknownSignals: true
        function onStateChanged() {
            const kind = page.authHolder.kind
            if (kind === "AuthError")
                Snacks.showError(L10n.error(page.authHolder.message))
            else if (kind === "AuthCodeSent")
                Snacks.showSuccess(L10n.t("registerCodeSent"))
        }
    }

    PalvenorOGBackground {
        anchors.fill: parent
    }

    Flickable {
        id: scroller
        objectName: "registerScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: form.height + 48
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        PalvenorForm {
            id: form
            objectName: "registerForm"
            x: 24
            y: 24
            width: scroller.width - 48

            Column {
                width: form.width

                Item { width: 1; height: 60 }
                PalvenorAuthLogo {
                    anchors.horizontalCenter: parent.horizontalCenter
                }
                Item { width: 1; height: 24 }
                StyledText {
                    objectName: "registerTitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: L10n.t("registerTitle")
                    textStyle: Theme.ogText.title
                }
                Item { width: 1; height: 8 }
                StyledText {
                    objectName: "registerSubtitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: L10n.t("registerSubtitle")
                    textStyle: Theme.ogText.label
                    color: Theme.og.textMuted
                }
                Item { width: 1; height: 40 }
                PalvenorOGTextField {
                    id: emailField
                    objectName: "registerEmail"
                    hint: L10n.t("registerEmailHint")
                    prefixIcon: Icons.mailOutline
                    inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                    validator: text => page.fieldMessage(AuthForm.emailError(text))
                    onAccepted: page.submit()
                }
                Item { width: 1; height: 16 }
                Row {
                    width: parent.width
                    spacing: 12

                    PalvenorOGTextField {
                        id: codeField
                        objectName: "registerCode"
                        width: parent.width - sendCodeButton.width - parent.spacing
                        hint: L10n.t("registerCodeHint")
                        prefixIcon: Icons.verified
                        inputMethodHints: Qt.ImhDigitsOnly
                        validator: text => page.fieldMessage(AuthForm.codeError(text))
                        onAccepted: page.submit()
                    }

                    // Brand primary; faded while the countdown runs or a
                    // code is on its way.
                    Item {
                        id: sendCodeButton
                        objectName: "registerSendCode"
                        readonly property bool interactive: page.canSendCode
                        readonly property string label: page.countdown.seconds < 1
                                                        ? L10n.t("registerSendCode")
                                                        : page.countdown.seconds + "s"
                        width: Math.max(64, sendCodeLabel.implicitWidth + 32)
                        height: 56

                        Rectangle {
                            anchors.fill: parent
                            radius: 12
                            color: sendCodeButton.interactive ? Theme.brand.primary
                                                              : Theme.brand.primaryWithOpacity(0.3)
                        }
                        Rectangle {
                            anchors.fill: parent
                            radius: 12
                            color: Theme.brand.onPrimary
                            opacity: sendCodeArea.pressed ? 0.15 : 0
                        }
                        Spinner {
                            objectName: "registerSendCodeSpinner"
                            anchors.centerIn: parent
                            width: 20
                            height: 20
                            strokeWidth: 2
                            color: Theme.brand.onPrimary
                            visible: page.sendingCode
                        }
                        StyledText {
                            id: sendCodeLabel
                            objectName: "registerSendCodeLabel"
                            anchors.centerIn: parent
                            visible: !page.sendingCode
                            text: sendCodeButton.label
                            textFormat: Text.PlainText
                            textStyle: Theme.ogText.label
                            color: Theme.brand.onPrimary
                        }
                        MouseArea {
                            id: sendCodeArea
                            objectName: "registerSendCodeArea"
                            anchors.fill: parent
                            enabled: sendCodeButton.interactive
                            onClicked: page.sendVerificationCode()
                        }
                    }
                }
                Item { width: 1; height: 16 }
                PalvenorOGTextField {
                    id: passwordField
                    objectName: "registerPassword"
                    hint: L10n.t("registerPasswordHint")
                    prefixIcon: Icons.lockOutline
                    obscure: page.passwordHidden
                    validator: text => page.fieldMessage(AuthForm.passwordError(text))
                    onAccepted: page.submit()
                    suffix: PalvenorIconButton {
                        objectName: "registerPasswordEye"
                        icon: page.passwordHidden ? Icons.visibility : Icons.visibilityOff
                        onClicked: page.passwordHidden = !page.passwordHidden
                    }
                }
                Item { width: 1; height: 16 }
                PalvenorOGTextField {
                    id: confirmationField
                    objectName: "registerConfirmation"
                    hint: L10n.t("registerConfirmHint")
                    prefixIcon: Icons.lockOutline
                    obscure: page.confirmationHidden
                    validator: text => page.fieldMessage(AuthForm.confirmationError(text, passwordField.text))
                    onAccepted: page.submit()
                    suffix: PalvenorIconButton {
                        objectName: "registerConfirmationEye"
                        icon: page.confirmationHidden ? Icons.visibility : Icons.visibilityOff
                        onClicked: page.confirmationHidden = !page.confirmationHidden
                    }
                }
                Item { width: 1; height: 16 }
                PalvenorOGTextField {
                    id: inviteField
                    objectName: "registerInvite"
                    hint: L10n.t("registerInviteHint")
                    prefixIcon: Icons.cardGiftcard
                    onAccepted: page.submit()
                }
                Item { width: 1; height: 24 }
                PalvenorOGButton {
                    objectName: "registerButton"
                    label: L10n.t("registerButton")
                    loading: page.loading
                    onClicked: page.onRegister()
                }
                Item { width: 1; height: 40 }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    StyledText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: L10n.t("registerHaveAccount")
                        textFormat: Text.PlainText
                        textStyle: Theme.ogText.label
                    }
                    PalvenorTextLink {
                        objectName: "registerLogin"
                        anchors.verticalCenter: parent.verticalCenter
                        text: L10n.t("registerLogin")
                        weight: Font.DemiBold
                        onClicked: page.router.pop()
                    }
                }
            }
        }
    }

    PalvenorIconButton {
        objectName: "registerBack"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: 8
        icon: Icons.arrowBack
        color: Theme.og.textPrimary
        onClicked: page.router.pop()
    }

    LanguageSwitcher {
        objectName: "registerLanguageSwitcher"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 12
        localeHolder: page.localeHolder
    }
}
