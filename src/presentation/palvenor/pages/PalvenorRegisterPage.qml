import QtQuick
import Palvenor

// Registration: e-mail, verification code (with its 60 s resend countdown),
// password, confirmation and an optional invitation code in one form. Like
// sign-in it only sends requests and shows snack bars; the sign-in listener
// of the root view moves on after success.
RoutedPage {
    id: page
    objectName: "palvenorRegisterPage"

    // Reads authHolder (kind, message, sendCode(email),
    // registerAccount(email, password, emailCode, inviteCode)) and
    // localeHolder, navigates by router (RoutedPage).

    property bool passwordHidden: true
    property bool confirmationHidden: true
    readonly property alias countdown: countdown
    readonly property int kind: authHolder !== null ? authHolder.kind : AuthBloc.Initial
    readonly property bool loading: kind === AuthBloc.Loading
    readonly property bool sendingCode: kind === AuthBloc.CodeSending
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
            if (kind === AuthBloc.Error)
                Snacks.showError(L10n.error(page.authHolder.message))
            else if (kind === AuthBloc.CodeSent)
                Snacks.showSuccess(L10n.t("registerCodeSent"))
        }
    }

    PalvenorAuthForm {
        id: form
        anchors.fill: parent
        namePrefix: "register"
        topReserve: Math.max(backButton.y + backButton.height, languageSwitcher.y + languageSwitcher.height)
        title: L10n.t("registerTitle")
        subtitle: L10n.t("registerSubtitle")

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
                // At most 30 % of the row, so the code field's hint
                // fits; a longer label wraps at a word.
                width: Math.max(64, Math.min(sendCodeLabel.implicitWidth + 32, parent.width * 0.3))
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
                    width: sendCodeButton.width - 32
                    height: sendCodeButton.height - 8
                    visible: !page.sendingCode
                    text: sendCodeButton.label
                    textFormat: Text.PlainText
                    textStyle: Theme.ogText.label
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    fontSizeMode: Text.Fit
                    minimumPixelSize: 10
                    lineHeightMode: Text.ProportionalHeight
                    lineHeight: 1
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

    PalvenorIconButton {
        id: backButton
        objectName: "registerBack"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: 8
        icon: Icons.arrowBack
        color: Theme.og.textPrimary
        onClicked: page.router.pop()
    }

    LanguageSwitcher {
        id: languageSwitcher
        objectName: "registerLanguageSwitcher"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 12
        localeHolder: page.localeHolder
    }
}
