import QtQuick
import QtTest
import Palvenor

// The base controls the view kits compose: the text field's border by state
// (theme look and the skin's own), what the dialog, sheet, spinner, divider,
// buttons and app bar take from the theme, the list groups' row marks as rows
// hide and show, and the plan card's selected face.
TestCase {
    id: testCase
    name: "BaseControls"
    when: windowShown
    visible: true
    width: 400
    height: 600

    Component {
        id: themedFieldComponent
        InputField {
            objectName: "field"
            width: 300
            hint: "Coupon Code"
        }
    }
    Component {
        id: skinFieldComponent
        PalvenorOGTextField {
            objectName: "field"
            width: 300
            hint: "Enter Email"
        }
    }
    Component {
        id: palvenorGroupComponent
        PalvenorListGroup {
            width: 300
            PalvenorListTile { objectName: "row0"; title: Text { text: "a" } }
            PalvenorListTile { objectName: "row1"; title: Text { text: "b" } }
            PalvenorListTile { objectName: "row2"; title: Text { text: "c" } }
        }
    }
    Component {
        id: zentarGroupComponent
        ZentarListGroup {
            width: 300
            ZentarListTile { objectName: "row0"; title: "a" }
            ZentarListTile { objectName: "row1"; title: "b" }
            ZentarListTile { objectName: "row2"; title: "c" }
        }
    }
    Component {
        id: planCardComponent
        PlanCardBase {
            width: 300
            name: "Pro"
            priceText: "990 ₽"
            priceSuffix: "/Monthly"
        }
    }

    Component { id: dialogComponent; AppDialog {} }
    Component { id: sheetComponent; BottomSheet {} }
    Component { id: spinnerComponent; Spinner {} }
    Component { id: dividerComponent; Divider { width: 300 } }
    Component { id: filledComponent; ToolkitButton { kind: ToolkitButton.Filled; text: "Send" } }
    Component { id: outlinedComponent; ToolkitButton { kind: ToolkitButton.Outlined; text: "Send" } }
    Component { id: textButtonComponent; ToolkitButton { kind: ToolkitButton.Text; text: "Send" } }
    Component { id: appBarComponent; StandardAppBar { title: "Invite" } }

    function cleanup() {
        Theme.mode = Theme.Dark
    }

    function box(field) {
        return findChild(field, "fieldBox")
    }

    // The border of each state is the theme's in both brightnesses; the
    // skin's field keeps its own slate look whatever the theme.
    function test_fieldBorderFollowsItsState_data() {
        const rows = []
        for (const mode of [Theme.Dark, Theme.Light]) {
            const name = mode === Theme.Dark ? "dark" : "light"
            rows.push({ tag: name + " enabled", mode: mode, focus: false, error: false, border: "enabledBorder" })
            rows.push({ tag: name + " focused", mode: mode, focus: true, error: false, border: "focusedBorder" })
            rows.push({ tag: name + " error", mode: mode, focus: false, error: true, border: "errorBorder" })
            rows.push({ tag: name + " focused error", mode: mode, focus: true, error: true,
                        border: "focusedErrorBorder" })
        }
        return rows
    }
    function test_fieldBorderFollowsItsState(data) {
        Theme.mode = data.mode
        const field = createTemporaryObject(themedFieldComponent, testCase)
        if (data.focus)
            field.input.forceActiveFocus()
        if (data.error)
            field.errorText = "Please enter a valid email"
        tryCompare(field, "focused", data.focus)
        const expected = Theme.data.inputField[data.border]
        const face = box(field)
        compare(face.radius, expected.radius)
        verify(Qt.colorEqual(face.borderColor, expected.color), face.borderColor + " " + expected.color)
        compare(face.borderWidth, expected.width)
        verify(Qt.colorEqual(face.color, Theme.data.inputField.fillColor))
        compare(findChild(field, "fieldError").visible, data.error)

        // The skin's field in the same state.
        const skin = createTemporaryObject(skinFieldComponent, testCase)
        if (data.focus)
            skin.input.forceActiveFocus()
        if (data.error)
            skin.errorText = "Please enter a valid email"
        tryCompare(skin, "focused", data.focus)
        const skinFace = findChild(skin, "ogTextFieldInput").background
        compare(skinFace.radius, 12)
        compare(skinFace.borderWidth, data.focus ? 2 : 1)
        verify(Qt.colorEqual(skinFace.borderColor, data.error ? Theme.og.error
                                                   : data.focus ? Theme.brand.primary
                                                   : Theme.og.borderWithOpacity(0.5)))
        verify(Qt.colorEqual(skinFace.color, Theme.og.bgCardWithOpacity(0.8)))
    }

    // Each control draws what the theme gives it, and follows the theme
    // when the mode changes under it: pairs of [drawn, theme value].
    function test_controlsDrawTheirThemeValues_data() {
        const button = (component, style) => ({
            component: component,
            read: c => {
                const face = findChild(c, "toolkitButtonFace")
                const label = findChild(c, "toolkitButtonLabel")
                const s = Theme.data[style]
                return [["face", face.color, s.background], ["border", face.borderColor, s.borderColor],
                        ["border width", face.borderWidth, s.borderWidth], ["radius", face.radius, s.radius],
                        ["label", label.color, s.foreground], ["height", c.height, s.minimumHeight]]
            }
        })
        return [
            { tag: "dialog", component: dialogComponent, read: c => [
                ["face", c.background.color, Theme.data.dialog.background],
                ["radius", c.background.radius, Theme.data.dialog.radius]] },
            { tag: "bottom sheet", component: sheetComponent, read: c => [
                ["face", c.background.color, Theme.data.bottomSheet.background],
                ["top radius", c.background.topLeftRadius, Theme.data.bottomSheet.radius],
                ["bottom radius", c.background.bottomLeftRadius, 0]] },
            { tag: "spinner", component: spinnerComponent, read: c => [
                ["arc", findChild(c, "spinnerArc").strokeColor, Theme.data.progressIndicator.color],
                ["track", findChild(c, "spinnerTrack").strokeColor,
                 Theme.data.progressIndicator.circularTrackColor]] },
            { tag: "divider", component: dividerComponent, read: c => [
                ["colour", c.color, Theme.data.divider.color],
                ["thickness", c.height, Theme.data.divider.thickness]] },
            Object.assign({ tag: "filled button" }, button(filledComponent, "filledButton")),
            Object.assign({ tag: "outlined button" }, button(outlinedComponent, "outlinedButton")),
            Object.assign({ tag: "text button" }, button(textButtonComponent, "textButton")),
            { tag: "app bar", component: appBarComponent, read: c => [
                ["back arrow", findChild(c, "standardAppBarBackIcon").color, Theme.data.appBar.iconColor],
                ["title", findChild(c, "standardAppBarTitle").color, Theme.data.appBar.foreground]] }
        ]
    }
    function test_controlsDrawTheirThemeValues(data) {
        Theme.mode = Theme.Dark
        const control = createTemporaryObject(data.component, testCase)
        verify(control)
        for (const mode of [Theme.Dark, Theme.Light, Theme.Dark]) {
            Theme.mode = mode
            for (const [what, drawn, expected] of data.read(control)) {
                const message = data.tag + " " + what + (mode === Theme.Dark ? " (dark): " : " (light): ")
                                + drawn + " for " + expected
                if (typeof expected === "number")
                    compare(drawn, expected, message)
                else
                    verify(Qt.colorEqual(drawn, expected), message)
            }
        }
    }

    // A hidden row takes no part: the row before it becomes the last, and
    // the marks come back when it shows again.
    function test_groupsMarkTheirShownRows_data() {
        return [
            { tag: "shared views", component: palvenorGroupComponent },
            { tag: "Zentar kit", component: zentarGroupComponent },
        ]
    }
    function test_groupsMarkTheirShownRows(data) {
        const group = createTemporaryObject(data.component, testCase)
        const rows = [0, 1, 2].map(i => findChild(group, "row" + i))
        const marks = () => rows.map(r => (r.isFirst ? "F" : "-") + (r.isLast ? "L" : "-")).join(" ")
        compare(marks(), "F- -- -L")

        rows[2].visible = false
        compare(marks(), "F- -L -L")
        rows[0].visible = false
        compare(rows[1].isFirst, true)
        compare(rows[1].isLast, true)

        rows[0].visible = true
        rows[2].visible = true
        compare(marks(), "F- -- -L")
        if (data.component === zentarGroupComponent) {
            // The last shown row draws no divider, whatever its own flag.
            compare(rows[2].showsDivider, false)
            compare(rows[1].showsDivider, true)
        }
    }

    // Selecting a card fades its tinted face in together with its border
    // (the border is part of that face); with no duration it switches at once.
    function test_planCardSelectedFace() {
        const card = createTemporaryObject(planCardComponent, testCase, { changeDuration: 200 })
        const selectedFace = findChild(card, "planCardSelectedFace")
        const plainFace = findChild(card, "planCardFace")
        compare(selectedFace.opacity, 0)
        verify(Qt.colorEqual(selectedFace.borderColor, Theme.brand.primary))
        compare(selectedFace.borderWidth, 2)
        compare(plainFace.borderWidth, 1)

        card.selected = true
        // Not switched at once: it fades in.
        verify(selectedFace.opacity < 1)
        tryCompare(selectedFace, "opacity", 1)
        compare(plainFace.opacity, 0)

        const instant = createTemporaryObject(planCardComponent, testCase)
        instant.selected = true
        compare(findChild(instant, "planCardSelectedFace").opacity, 1)
        compare(findChild(instant, "planCardFace").opacity, 0)
    }
}
