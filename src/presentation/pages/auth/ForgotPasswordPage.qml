import QtQuick
import Palvenor

// Resetting a forgotten password in three steps: the e-mail address gets a
// code, the code is typed, then a new password. The requests go to the
// app-wide sign-in holder; its states move the screen on. English in every
// language but the error messages.
RoutedPage {
    id: page
    objectName: "forgotPasswordPage"

    // Reads authHolder, navigates by router (RoutedPage).

    // 0 e-mail, 1 code, 2 new password.
    property int step: 0
    property bool passwordHidden: true
    property bool confirmationHidden: true
    // The checks' messages (text keys) of the last Continue.
    property string emailError
    property string codeError
    property string passwordError
    property string confirmationError

    readonly property int authKind: authHolder !== null ? authHolder.kind : AuthBloc.Initial
    readonly property bool busy: authKind === AuthBloc.Loading || authKind === AuthBloc.CodeSending

    function onContinue() {
        if (busy)
            return
        const email = emailField.text
        const code = codeField.text
        const password = passwordField.text
        const confirmation = confirmationField.text
        if (step === 0) {
            emailError = ForgotPasswordForm.emailError(email)
        } else if (step === 1) {
            codeError = ForgotPasswordForm.codeError(code)
        } else {
            passwordError = ForgotPasswordForm.passwordError(password)
            confirmationError = ForgotPasswordForm.confirmationError(confirmation, password)
        }
        switch (ForgotPasswordForm.continueAction(step, email, code, password, confirmation)) {
        case ForgotPasswordForm.SendCode:
            if (authHolder !== null)
                authHolder.sendCode(email)
            break
        case ForgotPasswordForm.ShowPassword:
            step = 2
            break
        case ForgotPasswordForm.ResetPassword:
            if (authHolder !== null)
                authHolder.forgotPassword(email, code, password)
            break
        }
    }

    function onBack() {
        step = ForgotPasswordForm.stepBack(step)
    }

    Connections {
        target: page.authHolder
        enabled: page.active
        ignoreUnknownSignals: true
        function onStateChanged() {
            switch (page.authHolder.kind) {
            case AuthBloc.CodeSent:
                page.step = 1
                Snacks.showPlain(L10n.t("forgotCodeSent"))
                break
            case AuthBloc.PasswordReset:
                Snacks.showPlain(L10n.t("forgotResetDone"))
                page.router.go("/login")
                break
            case AuthBloc.Error:
                Snacks.showPlain(L10n.error(page.authHolder.message))
                break
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.bgPrimary
    }

    ToolkitAppBar {
        id: appBar
        objectName: "forgotAppBar"
        title: L10n.t("forgotTitle")
        router: page.router
    }

    PageFlickable {
        id: scroller
        objectName: "forgotScroller"
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: steps.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds

        // Narrow windows keep a smaller margin, so the fields' hints fit.
        Column {
            id: steps
            readonly property real margin: scroller.width < 480 ? 16 : 24
            x: margin
            y: 24
            width: Math.min(scroller.width - 2 * margin, 520)

            ForgotPasswordStep {
                number: 0
                current: page.step
                title: L10n.t("forgotStepEmail")
                subtitle: L10n.t("forgotStepEmailSubtitle")

                Column {
                    width: parent.width
                    ForgotPasswordField {
                        id: emailField
                        objectName: "forgotEmail"
                        width: parent.width
                        label: L10n.t("forgotEmailLabel")
                        hint: L10n.t("forgotEmailHint")
                        icon: Icons.mailOutline
                        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                        errorKey: page.emailError
                        onAccepted: page.onContinue()
                    }
                    ForgotPasswordControls {
                        number: 0
                        step: page.step
                        busy: page.busy
                        onContinueClicked: page.onContinue()
                        onBackClicked: page.onBack()
                    }
                }
            }

            ForgotPasswordStep {
                number: 1
                current: page.step
                title: L10n.t("forgotStepCode")
                subtitle: L10n.t("forgotStepCodeSubtitle")

                Column {
                    width: parent.width
                    ForgotPasswordField {
                        id: codeField
                        objectName: "forgotCode"
                        width: parent.width
                        label: L10n.t("forgotCodeLabel")
                        hint: L10n.t("forgotCodeHint")
                        icon: Icons.lockOutline
                        inputMethodHints: Qt.ImhDigitsOnly
                        maxLength: 6
                        errorKey: page.codeError
                        onAccepted: page.onContinue()
                    }
                    ForgotPasswordControls {
                        number: 1
                        step: page.step
                        busy: page.busy
                        onContinueClicked: page.onContinue()
                        onBackClicked: page.onBack()
                    }
                }
            }

            ForgotPasswordStep {
                number: 2
                current: page.step
                last: true
                title: L10n.t("forgotStepPassword")
                subtitle: L10n.t("forgotStepPasswordSubtitle")

                Column {
                    width: parent.width
                    spacing: 16
                    ForgotPasswordField {
                        id: passwordField
                        objectName: "forgotNewPassword"
                        width: parent.width
                        label: L10n.t("forgotNewPasswordLabel")
                        hint: L10n.t("forgotNewPasswordHint")
                        icon: Icons.lockOutline
                        obscure: page.passwordHidden
                        showEye: true
                        errorKey: page.passwordError
                        onEyeClicked: page.passwordHidden = !page.passwordHidden
                        onAccepted: page.onContinue()
                    }
                    ForgotPasswordField {
                        id: confirmationField
                        objectName: "forgotConfirmation"
                        width: parent.width
                        label: L10n.t("forgotConfirmLabel")
                        hint: L10n.t("forgotConfirmHint")
                        icon: Icons.lockOutline
                        obscure: page.confirmationHidden
                        showEye: true
                        errorKey: page.confirmationError
                        onEyeClicked: page.confirmationHidden = !page.confirmationHidden
                        onAccepted: page.onContinue()
                    }
                    ForgotPasswordControls {
                        number: 2
                        step: page.step
                        busy: page.busy
                        onContinueClicked: page.onContinue()
                        onBackClicked: page.onBack()
                    }
                }
            }
        }
    }
}
