import QtQuick
import QtTest
import Palvenor
import PalvenorTest

TestCase {
    id: testCase
    name: "SignInAndRegistration"
    when: windowShown
    visible: true
    width: 420
    height: 1100

    Component {
        id: routerComponent
        FakeRouter {}
    }
    Component {
        id: holderComponent
        FakeAuthBloc {}
    }
    Component {
        id: loginComponent
        PalvenorLoginPage {
            width: 420
            height: 1100
        }
    }
    Component {
        id: registerComponent
        PalvenorRegisterPage {
            width: 420
            height: 1100
        }
    }

    SignalSpy {
        id: snackSpy
        target: Snacks
        signalName: "requested"
    }

    function init() {
        Localization.language = "en"
        AppRouter.go("/login")
        snackSpy.clear()
    }

    function cleanup() {
        Localization.language = "en"
        AppRouter.go("/login")
    }

    // A page on top of the real router's stack (so that it is active), with
    // a fake router for its own navigation and a fake sign-in holder.
    function makePage(component, location) {
        const holder = createTemporaryObject(holderComponent, testCase)
        const router = createTemporaryObject(routerComponent, testCase)
        if (location === "/login")
            AppRouter.go(location)
        else
            AppRouter.push(location)
        const page = createTemporaryObject(component, testCase, {
            router: router, authHolder: holder, routerPage: AppRouter.currentPage
        })
        verify(page)
        verify(page.active)
        // Rows and columns lay out on the next frame.
        waitForRendering(page)
        return page
    }

    function field(page, name) {
        return findChild(page, name)
    }

    function type(page, name, text) {
        field(page, name).text = text
    }

    function tap(page, name) {
        const item = findChild(page, name)
        verify(item, name)
        mouseClick(item)
    }

    function errorOf(page, name) {
        const f = field(page, name)
        return f.hasError ? findChild(f, "ogTextFieldError").text : ""
    }

    function lastSnack() {
        return snackSpy.signalArguments[snackSpy.count - 1]
    }

    // --- sign-in ---

    function test_loginChecks_data() {
        return [
            { tag: "both empty", email: "", password: "", emailError: "Please enter email", passwordError: "Please enter password" },
            { tag: "no @", email: "user.example.com", password: "secret", emailError: "Please enter a valid email", passwordError: "" },
            { tag: "spaces only", email: "   ", password: "secret", emailError: "Please enter a valid email", passwordError: "" },
            { tag: "5 characters", email: "a@b.c", password: "12345", emailError: "", passwordError: "Password must be at least 6 characters" },
            { tag: "5 with spaces counted", email: "a@b.c", password: " 1234", emailError: "", passwordError: "Password must be at least 6 characters" }
        ]
    }

    function test_loginChecks(data) {
        const page = makePage(loginComponent, "/login")
        type(page, "loginEmail", data.email)
        type(page, "loginPassword", data.password)
        tap(page, "loginButton")
        compare(errorOf(page, "loginEmail"), data.emailError)
        compare(errorOf(page, "loginPassword"), data.passwordError)
        compare(page.authHolder.events, [])
    }

    function test_loginSendsTrimmedEmailAndPasswordAsTyped() {
        const page = makePage(loginComponent, "/login")
        type(page, "loginEmail", "  user@example.com \t")
        type(page, "loginPassword", " pass word ")
        tap(page, "loginButton")
        compare(errorOf(page, "loginEmail"), "")
        compare(errorOf(page, "loginPassword"), "")
        compare(page.authHolder.events, [{ name: "login", email: "user@example.com", password: " pass word " }])
    }

    function test_loginButtonFollowsTheState_data() {
        return [
            { tag: "loading", kind: "AuthLoading", spinner: true, sends: false },
            { tag: "code sending", kind: "AuthCodeSending", spinner: false, sends: true },
            { tag: "error", kind: "AuthError", spinner: false, sends: true },
            { tag: "unauthenticated", kind: "AuthUnauthenticated", spinner: false, sends: true }
        ]
    }

    function test_loginButtonFollowsTheState(data) {
        const page = makePage(loginComponent, "/login")
        type(page, "loginEmail", "a@b.c")
        type(page, "loginPassword", "123456")
        page.authHolder.setState(data.kind, "")
        const button = findChild(page, "loginButton")
        compare(findChild(button, "ogButtonSpinner").visible, data.spinner)
        compare(findChild(button, "ogButtonLabel").visible, !data.spinner)
        tap(page, "loginButton")
        compare(page.authHolder.events.length, data.sends ? 1 : 0)
    }

    // Enter in any field submits the form as the main button would: checked
    // first, and nothing while the state is loading.
    function test_enterSubmits_data() {
        const loginFields = { loginEmail: "a@b.c", loginPassword: "123456" }
        const registerFields = { registerEmail: "a@b.c", registerCode: "1234", registerPassword: "123456",
                                 registerConfirmation: "123456" }
        return [
            { tag: "sign-in, e-mail field", page: "login", fields: loginFields, at: "loginEmail", sent: ["login"] },
            { tag: "sign-in, password field", page: "login", fields: loginFields, at: "loginPassword", sent: ["login"] },
            { tag: "sign-in, invalid", page: "login", fields: { loginEmail: "nobody" }, at: "loginEmail", sent: [],
              error: "loginEmail" },
            { tag: "sign-in, loading", page: "login", fields: loginFields, at: "loginPassword", sent: [],
              kind: "AuthLoading" },
            { tag: "registration, code field", page: "register", fields: registerFields, at: "registerCode",
              sent: ["register"] },
            { tag: "registration, invitation field", page: "register", fields: registerFields, at: "registerInvite",
              sent: ["register"] },
            { tag: "registration, loading", page: "register", fields: registerFields, at: "registerConfirmation",
              sent: [], kind: "AuthLoading" }
        ]
    }

    function test_enterSubmits(data) {
        const page = data.page === "login" ? makePage(loginComponent, "/login")
                                           : makePage(registerComponent, "/register")
        for (const name in data.fields)
            type(page, name, data.fields[name])
        if (data.kind)
            page.authHolder.setState(data.kind, "")
        field(page, data.at).input.forceActiveFocus()
        keyClick(Qt.Key_Return)
        compare(page.authHolder.events.map(e => e.name), data.sent)
        if (data.error)
            verify(field(page, data.error).hasError)
    }

    // The 1024-pixel logo asset is decoded at the 80 pixels it is drawn at.
    function test_theLogoLoadsAtTheSizeItIsDrawn() {
        const page = makePage(loginComponent, "/login")
        const logo = findChild(page, "authLogo")
        const image = findChild(logo, "roundImageSource")
        tryCompare(image, "status", Image.Ready)
        verify(logo.showsAsset)
        compare(image.sourceSize, Qt.size(80, 80))
        verify(image.implicitWidth <= 80, "decoded " + image.implicitWidth + " wide")
    }

    function test_loginErrorShowsOneRedSnackInTheActiveLanguage() {
        Localization.language = "ru"
        const page = makePage(loginComponent, "/login")
        page.authHolder.setState("AuthLoading")
        page.authHolder.setState("AuthError", "errorEmailOrPasswordIncorrect")
        compare(snackSpy.count, 1)
        compare(lastSnack()[0], "Неверный email или пароль")
        verify(Qt.colorEqual(lastSnack()[1], "#FF6B7D"))
        // Other states show nothing.
        page.authHolder.setState("AuthCodeSent")
        page.authHolder.setState("AuthAuthenticated")
        compare(snackSpy.count, 1)
    }

    // Sent here because the session expired: why shows once, red, in the
    // active language; a sign-out the user asked for shows nothing.
    function test_expiredSessionSaysWhyOnce_data() {
        return [
            { tag: "expired en", language: "en", reason: "errorLoginExpired",
              text: "Login has expired, please login again" },
            { tag: "expired ru", language: "ru", reason: "errorLoginExpired", text: "Сессия истекла, войдите снова" },
            { tag: "expired zh_TW", language: "zh_TW", reason: "errorLoginExpired", text: "登入已過期，請重新登入" },
            { tag: "asked for", language: "en", reason: "", text: "" }
        ]
    }

    function test_expiredSessionSaysWhyOnce(data) {
        Localization.language = data.language
        const holder = createTemporaryObject(holderComponent, testCase)
        holder.setState("AuthUnauthenticated", data.reason)
        const router = createTemporaryObject(routerComponent, testCase)
        AppRouter.go("/login")
        const page = createTemporaryObject(loginComponent, testCase, {
            router: router, authHolder: holder, routerPage: AppRouter.currentPage
        })
        verify(page)
        if (data.text !== "") {
            tryCompare(snackSpy, "count", 1)
            compare(lastSnack()[0], data.text)
            verify(Qt.colorEqual(lastSnack()[1], "#FF6B7D"))
        }
        waitForRendering(page)
        compare(snackSpy.count, data.text !== "" ? 1 : 0)
    }

    function test_loginLinks_data() {
        return [
            { tag: "forgot password", item: "loginForgotPassword", call: "push /forgot-password" },
            { tag: "scan to import", item: "loginScanToImport", call: "push /qr-import" },
            { tag: "register now", item: "loginRegisterNow", call: "push /register" }
        ]
    }

    function test_loginLinks(data) {
        const page = makePage(loginComponent, "/login")
        tap(page, data.item)
        compare(page.router.calls, [data.call])
        compare(page.authHolder.events, [])
    }

    function test_eyeButtonShowsAndHidesThePassword() {
        const page = makePage(loginComponent, "/login")
        const input = findChild(field(page, "loginPassword"), "ogTextFieldInput")
        compare(input.echoMode, TextInput.Password)
        const eye = findChild(page, "loginPasswordEye")
        compare(eye.icon, Icons.visibility)
        mouseClick(eye)
        compare(input.echoMode, TextInput.Normal)
        compare(eye.icon, Icons.visibilityOff)
        mouseClick(eye)
        compare(input.echoMode, TextInput.Password)
    }

    function test_logoFallsBackToTheDrawnMark() {
        const page = makePage(loginComponent, "/login")
        const logo = findChild(page, "authLogo")
        // The asset drawn at build time is there.
        tryVerify(() => logo.showsAsset)
        verify(!findChild(logo, "authLogoFallback").visible)
        logo.source = "qrc:/assets/icons/no-such-logo.png"
        tryVerify(() => !logo.showsAsset)
        verify(findChild(logo, "authLogoFallback").visible)
    }

    // --- the sign-in page under registration ---

    function test_onlyThePageOnTopShowsSnacks() {
        const holder = createTemporaryObject(holderComponent, testCase)
        const router = createTemporaryObject(routerComponent, testCase)
        AppRouter.go("/login")
        const login = createTemporaryObject(loginComponent, testCase,
                                            { router: router, authHolder: holder, routerPage: AppRouter.currentPage })
        AppRouter.push("/register")
        const register = createTemporaryObject(registerComponent, testCase,
                                               { router: router, authHolder: holder, routerPage: AppRouter.currentPage })
        verify(!login.active)
        verify(register.active)

        holder.setState("AuthError", "errorEmailOrPasswordIncorrect")
        compare(snackSpy.count, 1)
        compare(lastSnack()[0], "Incorrect email or password")

        // Back on sign-in, its listener acts again.
        AppRouter.pop()
        verify(login.active)
        holder.setState("AuthLoading")
        holder.setState("AuthError", "errorEmailOrPasswordIncorrect")
        compare(snackSpy.count, 2)
    }

    // --- registration ---

    function fillRegistration(page, values) {
        type(page, "registerEmail", values.email)
        type(page, "registerCode", values.code)
        type(page, "registerPassword", values.password)
        type(page, "registerConfirmation", values.confirmation)
        type(page, "registerInvite", values.invite)
    }

    function test_registerRequests_data() {
        return [
            { tag: "no invite", invite: "", sent: null },
            { tag: "blank invite", invite: "   ", sent: null },
            { tag: "invite trimmed", invite: "  INV42 ", sent: "INV42" }
        ]
    }

    function test_registerRequests(data) {
        const page = makePage(registerComponent, "/register")
        fillRegistration(page, { email: " new@example.com ", code: " 123456 ", password: " secret",
                                 confirmation: " secret", invite: data.invite })
        tap(page, "registerButton")
        compare(page.authHolder.events.length, 1)
        const event = page.authHolder.events[0]
        compare(event.name, "register")
        compare(event.email, "new@example.com")
        compare(event.emailCode, "123456")
        compare(event.password, " secret")
        compare(event.inviteCode, data.sent)
    }

    function test_registerChecks_data() {
        return [
            { tag: "all empty", email: "", code: "", password: "", confirmation: "",
              errors: ["Please enter email", "Please enter verification code", "Please enter password", "Please enter password"] },
            { tag: "mismatch", email: "a@b.c", code: "1", password: "123456", confirmation: "1234567",
              errors: ["", "", "", "Passwords do not match"] },
            { tag: "short password", email: "a@b.c", code: "x", password: "12345", confirmation: "12345",
              errors: ["", "", "Password must be at least 6 characters", ""] },
            { tag: "bad email", email: "abc", code: "1", password: "123456", confirmation: "123456",
              errors: ["Please enter a valid email", "", "", ""] }
        ]
    }

    function test_registerChecks(data) {
        const page = makePage(registerComponent, "/register")
        fillRegistration(page, { email: data.email, code: data.code, password: data.password,
                                 confirmation: data.confirmation, invite: "" })
        tap(page, "registerButton")
        compare([errorOf(page, "registerEmail"), errorOf(page, "registerCode"),
                 errorOf(page, "registerPassword"), errorOf(page, "registerConfirmation")], data.errors)
        compare(page.authHolder.events, [])
    }

    function test_registerStaysUsableWhileACodeIsSent() {
        const page = makePage(registerComponent, "/register")
        fillRegistration(page, { email: "a@b.c", code: "1", password: "123456", confirmation: "123456", invite: "" })
        page.authHolder.setState("AuthCodeSending")
        tap(page, "registerButton")
        compare(page.authHolder.events.length, 1)
        page.authHolder.setState("AuthLoading")
        verify(findChild(findChild(page, "registerButton"), "ogButtonSpinner").visible)
        tap(page, "registerButton")
        compare(page.authHolder.events.length, 1)
    }

    function sendCodeLabel(page) {
        return findChild(page, "registerSendCodeLabel").text
    }

    function test_sendCodeRefusesABadAddress_data() {
        return [ { tag: "empty", email: "" }, { tag: "spaces", email: "   " }, { tag: "no @", email: "user" } ]
    }

    function test_sendCodeRefusesABadAddress(data) {
        const page = makePage(registerComponent, "/register")
        page.countdown.manualTicks = true
        type(page, "registerEmail", data.email)
        tap(page, "registerSendCode")
        compare(snackSpy.count, 1)
        compare(lastSnack()[0], "Please enter a valid email")
        verify(Qt.colorEqual(lastSnack()[1], "#FF6B7D"))
        compare(page.authHolder.events, [])
        compare(page.countdown.seconds, 0)
        compare(sendCodeLabel(page), "Send Code")
        // The form itself is not checked.
        compare(errorOf(page, "registerEmail"), "")
    }

    function test_countdownAfterSendingACode() {
        const page = makePage(registerComponent, "/register")
        page.countdown.manualTicks = true
        type(page, "registerEmail", "  me@example.com ")
        tap(page, "registerSendCode")
        compare(page.authHolder.events, [{ name: "sendCode", email: "me@example.com" }])
        compare(sendCodeLabel(page), "60s")
        verify(!page.canSendCode)

        // A failed request does not stop the countdown.
        page.authHolder.setState("AuthCodeSending")
        verify(findChild(page, "registerSendCodeSpinner").visible)
        page.authHolder.setState("AuthError", "errorEmailOrPasswordIncorrect")
        page.countdown.tick()
        compare(sendCodeLabel(page), "59s")

        // Taps while it runs do nothing.
        tap(page, "registerSendCode")
        compare(page.authHolder.events.length, 1)

        for (let i = 0; i < 58; i++)
            page.countdown.tick()
        compare(sendCodeLabel(page), "1s")
        verify(!page.canSendCode)
        page.countdown.tick()
        compare(sendCodeLabel(page), "Send Code")
        verify(page.canSendCode)
        verify(page.countdown.running)
        // The next tick stops the clock.
        page.countdown.tick()
        verify(!page.countdown.running)
        compare(page.countdown.seconds, 0)

        tap(page, "registerSendCode")
        compare(page.authHolder.events.length, 2)
        compare(sendCodeLabel(page), "60s")
    }

    function test_sendCodeWaitsForTheCodeBeingSent() {
        const page = makePage(registerComponent, "/register")
        type(page, "registerEmail", "me@example.com")
        page.authHolder.setState("AuthCodeSending")
        verify(!page.canSendCode)
        verify(findChild(page, "registerSendCodeSpinner").visible)
        verify(!findChild(page, "registerSendCodeLabel").visible)
        tap(page, "registerSendCode")
        compare(page.authHolder.events, [])
    }

    function test_realClockTicks() {
        const page = makePage(registerComponent, "/register")
        type(page, "registerEmail", "me@example.com")
        tap(page, "registerSendCode")
        compare(page.countdown.seconds, 60)
        tryCompare(page.countdown, "seconds", 59, 2500)
    }

    function test_registerSnacks() {
        const page = makePage(registerComponent, "/register")
        page.authHolder.setState("AuthCodeSending")
        compare(snackSpy.count, 0)
        page.authHolder.setState("AuthCodeSent")
        compare(snackSpy.count, 1)
        compare(lastSnack()[0], "Verification code sent")
        verify(Qt.colorEqual(lastSnack()[1], "#3BE38F"))
        page.authHolder.setState("AuthError", "errorEmailOrPasswordIncorrect")
        compare(snackSpy.count, 2)
        compare(lastSnack()[0], "Incorrect email or password")
        verify(Qt.colorEqual(lastSnack()[1], "#FF6B7D"))
    }

    function test_registerBackWays_data() {
        return [ { tag: "back arrow", item: "registerBack" }, { tag: "login link", item: "registerLogin" } ]
    }

    function test_registerBackWays(data) {
        const page = makePage(registerComponent, "/register")
        tap(page, data.item)
        compare(page.router.calls, ["pop"])
    }

    function test_languageChangeRedrawsTheScreens_data() {
        return [
            { tag: "ru", language: "ru", login: "С возвращением", register: "Создать аккаунт", send: "Отправить код", button: "Регистрация" },
            { tag: "zh_TW", language: "zh_TW", login: "歡迎回來", register: "建立帳號", send: "發送驗證碼", button: "註冊" }
        ]
    }

    function test_languageChangeRedrawsTheScreens(data) {
        const login = makePage(loginComponent, "/login")
        const register = makePage(registerComponent, "/register")
        Localization.language = data.language
        compare(findChild(login, "loginTitle").text, data.login)
        compare(findChild(register, "registerTitle").text, data.register)
        compare(sendCodeLabel(register), data.send)
        compare(findChild(findChild(register, "registerButton"), "ogButtonLabel").text, data.button)
    }
}
