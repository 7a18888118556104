import QtQuick
import QtTest
import Palvenor
import PalvenorTest

TestCase {
    id: testCase
    name: "ForgotPassword"
    when: windowShown
    visible: true
    width: 400
    height: 760

    Component {
        id: pageComponent
        ForgotPasswordPage {
            width: 400
            height: 760
        }
    }
    Component { id: authComponent; FakeAuthBloc {} }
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

    function makePage() {
        const auth = createTemporaryObject(authComponent, testCase)
        AppRouter.go("/login")
        AppRouter.push("/forgot-password")
        const page = createTemporaryObject(pageComponent, testCase, {
            authHolder: auth, router: createTemporaryObject(routerComponent, testCase),
            routerPage: AppRouter.currentPage
        })
        verify(page !== null)
        verify(page.active)
        return page
    }

    function input(page, name) {
        return findChild(page, name + "Input")
    }

    function errorText(page, name) {
        return findChild(page, name + "Error").text
    }

    // The steps lay out again on the next frame after the step changes.
    function tapContinue(page) {
        waitForRendering(page)
        mouseClick(findChild(findChild(page, "forgotContinue" + page.step), "toolkitButtonArea"))
    }

    function tapBack(page) {
        waitForRendering(page)
        mouseClick(findChild(findChild(page, "forgotBack" + page.step), "toolkitButtonArea"))
    }

    function test_emailChecks_data() {
        return [
            { tag: "empty", email: "", error: "Please enter your email", sent: false },
            { tag: "no dot after the @", email: "user@example", error: "Please enter a valid email", sent: false },
            { tag: "two @", email: "a@b@example.com", error: "Please enter a valid email", sent: false },
            { tag: "nothing before the @", email: "@example.com", error: "Please enter a valid email", sent: false },
            { tag: "white space is sent as typed", email: " demo@palvenor.app ", error: "", sent: true }
        ]
    }

    function test_emailChecks(data) {
        const page = makePage()
        input(page, "forgotEmail").text = data.email
        tapContinue(page)
        compare(errorText(page, "forgotEmail"), data.error)
        if (data.sent) {
            compare(page.authHolder.names(), ["sendCode"])
            compare(page.authHolder.events[0].email, data.email)
        } else {
            compare(page.authHolder.names(), [])
        }
        // The step moves only when the code is sent.
        compare(page.step, 0)
    }

    function test_stepMachine() {
        const page = makePage()
        input(page, "forgotEmail").text = "demo@palvenor.app"
        tapContinue(page)
        page.authHolder.setState("AuthCodeSending")
        verify(findChild(findChild(page, "forgotContinue0"), "toolkitButtonSpinner").visible)
        // A tap while the request runs does nothing.
        tapContinue(page)
        compare(page.authHolder.names(), ["sendCode"])
        page.authHolder.setState("AuthCodeSent")
        compare(page.step, 1)
        compare(snacks.signalArguments[0][0], "Verification code sent")
        verify(findChild(page, "forgotStepCheck0").visible)

        // Three characters stay; four move on. The field takes six at most.
        input(page, "forgotCode").text = "123"
        tapContinue(page)
        compare(errorText(page, "forgotCode"), "Invalid verification code")
        compare(page.step, 1)
        input(page, "forgotCode").text = ""
        input(page, "forgotCode").insert(0, "12345678")
        compare(input(page, "forgotCode").text, "123456")
        compare(findChild(page, "forgotCodeCounter").text, "6/6")
        tapContinue(page)
        compare(page.step, 2)

        // Back keeps the fields; Continue on the e-mail step asks again.
        tapBack(page)
        compare(page.step, 1)
        tapBack(page)
        compare(page.step, 0)
        compare(input(page, "forgotEmail").text, "demo@palvenor.app")
        tapContinue(page)
        compare(page.authHolder.names(), ["sendCode", "sendCode"])
        page.authHolder.setState("AuthCodeSending")
        page.authHolder.setState("AuthCodeSent")
        compare(page.step, 1)
        compare(input(page, "forgotCode").text, "123456")
        tapContinue(page)
        compare(page.step, 2)
    }

    function test_passwordChecks_data() {
        return [
            { tag: "empty", password: "", confirmation: "", passwordError: "Please enter your password",
              confirmationError: "Please confirm your password", sent: false },
            { tag: "five characters", password: "12345", confirmation: "12345",
              passwordError: "Password must be at least 6 characters", confirmationError: "", sent: false },
            { tag: "different confirmation", password: "secret1", confirmation: "secret2", passwordError: "",
              confirmationError: "Passwords do not match", sent: false },
            { tag: "good", password: "newpass99", confirmation: "newpass99", passwordError: "",
              confirmationError: "", sent: true }
        ]
    }

    function test_passwordChecks(data) {
        const page = makePage()
        input(page, "forgotEmail").text = "demo@palvenor.app"
        input(page, "forgotCode").text = "123456"
        page.step = 2
        input(page, "forgotNewPassword").text = data.password
        input(page, "forgotConfirmation").text = data.confirmation
        compare(findChild(findChild(page, "forgotContinue2"), "toolkitButtonLabel").text, "Reset")
        tapContinue(page)
        compare(errorText(page, "forgotNewPassword"), data.passwordError)
        compare(errorText(page, "forgotConfirmation"), data.confirmationError)
        if (!data.sent) {
            compare(page.authHolder.names(), [])
            return
        }
        compare(page.authHolder.names(), ["forgotPassword"])
        const sent = page.authHolder.events[0]
        compare(sent.email, "demo@palvenor.app")
        compare(sent.emailCode, "123456")
        compare(sent.password, "newpass99")
    }

    function test_eyesFlipHiddenText() {
        const page = makePage()
        page.step = 2
        compare(input(page, "forgotNewPassword").echoMode, TextInput.Password)
        mouseClick(findChild(page, "forgotNewPasswordEyeArea"))
        compare(input(page, "forgotNewPassword").echoMode, TextInput.Normal)
        compare(input(page, "forgotConfirmation").echoMode, TextInput.Password)
    }

    function test_resetGoesToSignIn() {
        const page = makePage()
        page.authHolder.setState("AuthLoading")
        page.authHolder.setState("AuthPasswordReset")
        compare(snacks.signalArguments[0][0], "Password reset successfully")
        compare(page.router.calls, ["go /login"])
    }

    function test_errorKeepsTheStepAndFields() {
        Localization.language = "ru"
        const page = makePage()
        page.step = 1
        input(page, "forgotCode").text = "000000"
        page.authHolder.setState("AuthError", "errorUserNotFound")
        compare(snacks.signalArguments[0][0], "Пользователь не найден")
        // In the theme's snack-bar colours, not the status red.
        compare(snacks.signalArguments[0][1].a, 0)
        // The screen's own texts stay English.
        compare(findChild(findChild(page, "forgotContinue1"), "toolkitButtonLabel").text, "Continue")
        compare(page.step, 1)
        compare(input(page, "forgotCode").text, "000000")
        Localization.language = "en"
    }

    function test_backStaysUsableWhileBusy() {
        const page = makePage()
        page.step = 1
        page.authHolder.setState("AuthLoading")
        tapBack(page)
        compare(page.step, 0)
    }
}
