import QtQuick
import QtTest
import Palvenor

TestCase {
    id: testCase
    name: "PalvenorViewKit"
    when: windowShown
    visible: true
    width: 400
    height: 600

    Component {
        id: buttonComponent
        PalvenorOGButton {
            width: 300
            label: "Login"
        }
    }
    Component {
        id: secondaryComponent
        PalvenorOGSecondaryButton {
            width: 300
            label: "Scan to Import"
            icon: Icons.qrCodeScanner
        }
    }
    Component {
        id: formComponent
        PalvenorForm {
            width: 300
            property alias email: email
            property alias free: free
            Column {
                width: 300
                spacing: 8
                PalvenorOGTextField {
                    id: email
                    hint: "Enter Email"
                    prefixIcon: Icons.mailOutline
                    validator: text => text.indexOf("@") < 0 ? "Please enter a valid email" : null
                }
                PalvenorOGTextField {
                    id: free
                    hint: "Invite Code (Optional)"
                }
            }
        }
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }
    Component {
        id: navComponent
        PalvenorOGBottomNav {
            width: 400
        }
    }

    SignalSpy {
        id: tapSpy
        signalName: "tapped"
    }
    SignalSpy {
        id: clickSpy
        signalName: "clicked"
    }

    // The button table: enabled (a tap has something to do) or not, loading
    // or not.
    function test_button_data() {
        return [
            { tag: "enabled", handler: true, loading: false, spinner: false, label: true, taps: 1, gradient: true },
            { tag: "no handler", handler: false, loading: false, spinner: false, label: true, taps: 0, gradient: false },
            { tag: "loading with handler", handler: true, loading: true, spinner: true, label: false, taps: 0, gradient: false },
            { tag: "loading, no handler", handler: false, loading: true, spinner: true, label: false, taps: 0, gradient: false }
        ]
    }

    function test_button(data) {
        const button = createTemporaryObject(buttonComponent, testCase, {
            enabled: data.handler,
            loading: data.loading
        })
        clickSpy.target = button
        clickSpy.clear()
        compare(button.height, 56)
        compare(findChild(button, "ogButtonSpinner").visible, data.spinner)
        compare(findChild(button, "ogButtonLabel").visible, data.label)
        compare(findChild(button, "ogButtonFace").hasGradient, data.gradient)
        mouseClick(button)
        compare(clickSpy.count, data.taps)
    }

    function test_secondaryButtonReportsTaps() {
        const button = createTemporaryObject(secondaryComponent, testCase)
        clickSpy.target = button
        clickSpy.clear()
        compare(findChild(button, "ogSecondaryButtonLabel").text, "Scan to Import")
        mouseClick(button)
        compare(clickSpy.count, 1)
    }

    // Enter in a field reports it; the screens submit their form on it.
    function test_enterInAFieldIsReported() {
        const form = createTemporaryObject(formComponent, testCase)
        const spy = createTemporaryObject(spyComponent, testCase, { target: form.email, signalName: "accepted" })
        form.email.input.forceActiveFocus()
        keyClick(Qt.Key_Return)
        keyClick(Qt.Key_Enter)
        compare(spy.count, 2)
    }

    function test_theFormRunsTheValidators() {
        const form = createTemporaryObject(formComponent, testCase)
        compare(form.fields().length, 2)
        const error = findChild(form.email, "ogTextFieldError")
        verify(!error.visible)

        form.email.text = "nobody"
        verify(!form.validate())
        verify(form.email.hasError)
        verify(error.visible)
        compare(error.text, "Please enter a valid email")
        // A field without a validator never fails.
        verify(!form.free.hasError)

        form.email.text = "a@b"
        verify(form.validate())
        verify(!error.visible)
    }

    function test_obscuredFieldsHideTheirText() {
        const form = createTemporaryObject(formComponent, testCase)
        form.email.obscure = true
        compare(form.email.input.echoMode, TextInput.Password)
        form.email.obscure = false
        compare(form.email.input.echoMode, TextInput.Normal)
    }

    function test_bottomNav_data() {
        return [
            { tag: "home", index: 0, selected: [true, false, false, false] },
            { tag: "settings", index: 3, selected: [false, false, false, true] },
            { tag: "out of range", index: 7, selected: [false, false, false, false] },
            { tag: "negative", index: -1, selected: [false, false, false, false] }
        ]
    }

    function test_bottomNav(data) {
        const nav = createTemporaryObject(navComponent, testCase, { currentIndex: data.index })
        tapSpy.target = nav
        tapSpy.clear()
        for (let i = 0; i < 4; i++) {
            const label = findChild(nav, "bottomNavLabel" + i)
            compare(Qt.colorEqual(label.color, Theme.brand.primary), data.selected[i], "item " + i)
            compare(label.font.weight, data.selected[i] ? Font.DemiBold : Font.Normal)
        }
        // Taps report the item whatever is selected.
        mouseClick(findChild(nav, "bottomNavArea2"))
        compare(tapSpy.count, 1)
        compare(tapSpy.signalArguments[0][0], 2)
        compare(nav.currentIndex, data.index) // the shell decides
    }

    function test_bottomNavFollowsTheLanguage() {
        const nav = createTemporaryObject(navComponent, testCase)
        Localization.language = "en"
        compare(findChild(nav, "bottomNavLabel0").text, "Home")
        Localization.language = "ru"
        compare(findChild(nav, "bottomNavLabel0").text, "Главная")
        compare(findChild(nav, "bottomNavLabel1").text, "Серверы")
        Localization.language = "zh_TW"
        compare(findChild(nav, "bottomNavLabel2").text, "訂閱")
        Localization.language = "ru"
    }
}
