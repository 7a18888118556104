import QtQuick
import Palvenor

// Sign-in: e-mail and password in one form, a request to the sign-in holder,
// a red snack bar when it fails. The page does not move on after success:
// the sign-in listener of the root view does.
RoutedPage {
    id: page
    objectName: "palvenorLoginPage"

    // Reads authHolder (kind, message, login(email, password)) and
    // localeHolder, navigates by router (RoutedPage).

    property bool passwordHidden: true
    readonly property bool loading: authHolder !== null && authHolder.kind === AuthBloc.Loading

    function fieldMessage(key: string): string {
        return key === "" ? "" : L10n.t(key)
    }

    // Enter in a field does what the Login button does while it is live.
    function submit() {
        if (!page.loading)
            onLogin()
    }

    function onLogin() {
        if (!form.validate())
            return
        const request = AuthForm.loginRequest(emailField.text, passwordField.text)
        if (authHolder)
            authHolder.login(request.email, request.password)
    }

    // Reacts to new states only while this page is on top.
    Connections {
        target: page.authHolder
        enabled: page.active
        ignoreUnknownSignals: true
        function onStateChanged() {
            if (page.authHolder.kind === AuthBloc.Error)
                Snacks.showError(L10n.error(page.authHolder.message))
        }
    }

    // Sent here because the app ended the session (it expired): say why, once.
    function showSignOutReason() {
        if (authHolder && authHolder.kind === AuthBloc.Unauthenticated && authHolder.message !== "")
            Snacks.showError(L10n.error(authHolder.message))
    }
    Component.onCompleted: showSignOutReason()

    PalvenorAuthForm {
        id: form
        anchors.fill: parent
        namePrefix: "login"
        topReserve: languageSwitcher.y + languageSwitcher.height
        title: L10n.t("loginTitle")
        subtitle: L10n.t("loginSubtitle")

        PalvenorOGTextField {
            id: emailField
            objectName: "loginEmail"
            hint: L10n.t("loginEmailHint")
            prefixIcon: Icons.mailOutline
            inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
            validator: text => page.fieldMessage(AuthForm.emailError(text))
            onAccepted: page.submit()
        }
        Item { width: 1; height: 16 }
        PalvenorOGTextField {
            id: passwordField
            objectName: "loginPassword"
            hint: L10n.t("loginPasswordHint")
            prefixIcon: Icons.lockOutline
            obscure: page.passwordHidden
            validator: text => page.fieldMessage(AuthForm.passwordError(text))
            onAccepted: page.submit()
            suffix: PalvenorIconButton {
                objectName: "loginPasswordEye"
                icon: page.passwordHidden ? Icons.visibility : Icons.visibilityOff
                onClicked: page.passwordHidden = !page.passwordHidden
            }
        }
        Item { width: 1; height: 8 }
        Item {
            width: parent.width
            height: forgotLink.height
            PalvenorTextLink {
                id: forgotLink
                objectName: "loginForgotPassword"
                anchors.right: parent.right
                text: L10n.t("loginForgotPassword")
                onClicked: page.router.push("/forgot-password")
            }
        }
        Item { width: 1; height: 24 }
        PalvenorOGButton {
            objectName: "loginButton"
            label: L10n.t("loginButton")
            loading: page.loading
            onClicked: page.onLogin()
        }
        Item { width: 1; height: 24 }
        Item {
            width: parent.width
            height: orText.height
            Rectangle {
                anchors.left: parent.left
                anchors.right: orText.left
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                height: 1
                color: Theme.og.borderWithOpacity(0.3)
            }
            StyledText {
                id: orText
                objectName: "loginOr"
                anchors.horizontalCenter: parent.horizontalCenter
                text: L10n.t("loginOr")
                textFormat: Text.PlainText
                textStyle: Theme.ogText.label
                color: Theme.og.textMuted
            }
            Rectangle {
                anchors.left: orText.right
                anchors.leftMargin: 16
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                height: 1
                color: Theme.og.borderWithOpacity(0.3)
            }
        }
        Item { width: 1; height: 24 }
        PalvenorOGSecondaryButton {
            objectName: "loginScanToImport"
            label: L10n.t("loginScanToImport")
            icon: Icons.qrCodeScanner
            onClicked: page.router.push("/qr-import")
        }
        Item { width: 1; height: 40 }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            StyledText {
                anchors.verticalCenter: parent.verticalCenter
                text: L10n.t("loginNoAccount")
                textFormat: Text.PlainText
                textStyle: Theme.ogText.label
            }
            PalvenorTextLink {
                objectName: "loginRegisterNow"
                anchors.verticalCenter: parent.verticalCenter
                text: L10n.t("loginRegisterNow")
                weight: Font.DemiBold
                onClicked: page.router.push("/register")
            }
        }
    }

    LanguageSwitcher {
        id: languageSwitcher
        objectName: "loginLanguageSwitcher"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 12
        localeHolder: page.localeHolder
    }
}
