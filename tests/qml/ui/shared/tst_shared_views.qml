import QtQuick
import QtTest
import Palvenor
import PalvenorTest

TestCase {
    id: testCase
    name: "SharedViews"
    when: windowShown
    visible: true
    width: 400
    height: 700

    Component {
        id: primaryComponent
        PalvenorPrimaryButton {
            width: 300
            text: "Import"
        }
    }
    Component {
        id: secondaryComponent
        PalvenorSecondaryButton {
            width: 300
            text: "Paste"
            icon: Icons.cardGiftcard
        }
    }
    Component {
        id: cardComponent
        PalvenorCard {
            width: 300
            Text { text: "inside" }
        }
    }
    Component {
        id: groupComponent
        PalvenorListGroup {
            id: group
            width: 300
            property int rowCount: 3
            Repeater {
                model: group.rowCount
                PalvenorListTile {
                    required property int index
                    objectName: "tile" + index
                    title: Text { text: "row " + index }
                }
            }
        }
    }
    Component {
        id: switchComponent
        PalvenorSwitch {}
    }
    Component {
        id: appBarComponent
        PalvenorAppBar {
            width: 400
            title: "Orders"
        }
    }
    Component {
        id: textComponent
        Text {
            text: L10n.t("languageSheetTitle")
        }
    }

    // The locale holder's double, showing `locale`.
    Component {
        id: holderComponent
        FakeLocaleBloc {}
    }
    function makeHolder(locale) {
        const holder = createTemporaryObject(holderComponent, testCase)
        holder.setState("LocaleState", { locale: locale, isLoaded: true })
        return holder
    }
    Component {
        id: switcherComponent
        LanguageSwitcher {}
    }

    SignalSpy {
        id: toggleSpy
        signalName: "toggled"
    }

    SignalSpy {
        id: clickSpy
        signalName: "clicked"
    }
    SignalSpy {
        id: tapSpy
        signalName: "tapped"
    }

    function init() {
        Localization.language = "en"
    }

    function test_primaryButton_data() {
        return [
            { tag: "enabled", handler: true, loading: false, spinner: false, taps: 1, gradient: true },
            { tag: "no handler", handler: false, loading: false, spinner: false, taps: 0, gradient: false },
            { tag: "loading with handler", handler: true, loading: true, spinner: true, taps: 0, gradient: false }
        ]
    }

    function test_primaryButton(data) {
        const button = createTemporaryObject(primaryComponent, testCase, {
            enabled: data.handler,
            isLoading: data.loading
        })
        clickSpy.target = button
        clickSpy.clear()
        compare(findChild(button, "primaryButtonSpinner").visible, data.spinner)
        compare(findChild(button, "primaryButtonLabel").visible, !data.spinner)
        const face = findChild(button, "primaryButtonFace")
        compare(face.hasGradient, data.gradient)
        if (!data.gradient)
            verify(Qt.colorEqual(face.color, Theme.colors.borderWithOpacity(0.5)))
        mouseClick(button)
        compare(clickSpy.count, data.taps)
    }

    function test_disabledSecondaryButtonIgnoresTaps() {
        const idle = createTemporaryObject(secondaryComponent, testCase, { enabled: false })
        clickSpy.target = idle
        clickSpy.clear()
        mouseClick(idle)
        compare(clickSpy.count, 0)
        const live = createTemporaryObject(secondaryComponent, testCase)
        clickSpy.target = live
        mouseClick(live)
        compare(clickSpy.count, 1)
    }

    function test_cardTakesTapsOnlyWhenTappable() {
        const plain = createTemporaryObject(cardComponent, testCase)
        verify(!findChild(plain, "cardArea").enabled)
        compare(plain.implicitHeight > 48, true) // padding on both sides
        const tappable = createTemporaryObject(cardComponent, testCase, { tappable: true })
        tapSpy.target = tappable
        tapSpy.clear()
        mouseClick(tappable)
        compare(tapSpy.count, 1)
    }

    function test_listGroupMarksItsEnds_data() {
        return [
            { tag: "one row", rows: 1, first: [true], last: [true] },
            { tag: "three rows", rows: 3, first: [true, false, false], last: [false, false, true] }
        ]
    }

    function test_listGroupMarksItsEnds(data) {
        const group = createTemporaryObject(groupComponent, testCase, { rowCount: data.rows })
        for (let i = 0; i < data.rows; i++) {
            const tile = findChild(group, "tile" + i)
            compare(tile.isFirst, data.first[i], "first " + i)
            compare(tile.isLast, data.last[i], "last " + i)
            compare(findChild(tile, "tileDivider").visible, !data.last[i])
            const face = findChild(tile, "tileFace")
            compare(face.topLeftRadius, data.first[i] ? 14 : 0)
            compare(face.bottomRightRadius, data.last[i] ? 14 : 0)
            // The title takes the row's free width: 300 less 2 * 18 of spacing.
            compare(tile.title.width, 300 - 36)
        }
    }

    function test_listGroupRemarksWhenRowsChange() {
        const group = createTemporaryObject(groupComponent, testCase, { rowCount: 2 })
        group.rowCount = 4
        tryCompare(findChild(group, "tile3"), "isLast", true)
        compare(findChild(group, "tile1").isLast, false)
    }

    function test_switchAsksAndDoesNotMoveByItself() {
        const control = createTemporaryObject(switchComponent, testCase, { value: false })
        toggleSpy.target = control
        toggleSpy.clear()
        mouseClick(control)
        compare(toggleSpy.count, 1)
        compare(toggleSpy.signalArguments[0][0], true)
        compare(control.value, false)
        tryCompare(findChild(control, "switchKnob"), "x", 4)

        control.value = true
        tryCompare(findChild(control, "switchKnob"), "x", 50 - 4 - 20)
        mouseClick(control)
        compare(toggleSpy.signalArguments[1][0], false)
    }

    function test_appBarBackPops() {
        AppRouter.go("/splash")
        AppRouter.push("/orders")
        compare(AppRouter.depth, 2)
        const bar = createTemporaryObject(appBarComponent, testCase)
        compare(findChild(bar, "appBarTitle").text, "Orders")
        mouseClick(findChild(bar, "appBarBackArea"))
        compare(AppRouter.depth, 1)
    }

    function test_textsFollowTheLanguageAtOnce() {
        const text = createTemporaryObject(textComponent, testCase)
        compare(text.text, "Select Language")
        Localization.language = "ru"
        compare(text.text, "Выберите язык")
        Localization.language = "zh_TW"
        compare(text.text, "選擇語言")
    }

    function test_switcherWithoutACurrentLanguage() {
        const holder = makeHolder("fr")
        const switcher = createTemporaryObject(switcherComponent, testCase, { localeHolder: holder })
        compare(findChild(switcher, "languageSwitcherFlag").text, "🌐")
        compare(findChild(switcher, "languageSwitcherName").text, "Language")

        mouseClick(switcher)
        const sheet = findChild(switcher, "languageSheet")
        tryCompare(sheet, "opened", true)
        for (const locale of ["ru", "en", "zh_TW"])
            verify(!findChild(sheet.contentItem, "languageRow_" + locale).current, locale)
        sheet.close()
        tryCompare(sheet, "visible", false)
    }

    function test_switcherShowsTheCurrentLanguage_data() {
        return [
            { tag: "full", compact: false, showName: true, size: 22 },
            { tag: "compact", compact: true, showName: false, size: 18 }
        ]
    }

    function test_switcherShowsTheCurrentLanguage(data) {
        const holder = makeHolder("ru")
        const switcher = createTemporaryObject(switcherComponent, testCase, {
            localeHolder: holder, compact: data.compact, showName: data.showName })
        const flag = findChild(switcher, "languageSwitcherFlag")
        compare(flag.text, "🇷🇺")
        compare(flag.font.pixelSize, data.size)
        compare(findChild(switcher, "languageSwitcherName").visible, data.showName)
        compare(findChild(switcher, "languageSwitcherName").text, "Русский")
        holder.setState("LocaleState", { locale: "zh_TW" })
        compare(flag.text, "🀄")
    }

    function test_sheetRowsChooseALanguage_data() {
        return [
            { tag: "another language", locale: "en_US", tap: "zh_TW", marked: "en" },
            { tag: "the current one", locale: "en", tap: "en", marked: "en" }
        ]
    }

    function test_sheetRowsChooseALanguage(data) {
        const holder = makeHolder(data.locale)
        const switcher = createTemporaryObject(switcherComponent, testCase, { localeHolder: holder })
        Localization.language = "ru"
        mouseClick(switcher)
        const sheet = findChild(switcher, "languageSheet")
        tryCompare(sheet, "opened", true)
        // The title is in the language active when the sheet opened.
        compare(findChild(sheet.contentItem, "languageSheetTitle").text, "Выберите язык")
        Localization.language = "en"
        compare(findChild(sheet.contentItem, "languageSheetTitle").text, "Выберите язык")

        for (const locale of ["ru", "en", "zh_TW"]) {
            const row = findChild(sheet.contentItem, "languageRow_" + locale)
            compare(row.current, locale === data.marked, locale)
            compare(findChild(row, "languageRowCheck").visible, locale === data.marked)
        }
        mouseClick(findChild(findChild(sheet.contentItem, "languageRow_" + data.tap), "languageRowArea"))
        compare(holder.names(), ["changeLocale"])
        compare(holder.events[0].arg, data.tap)
        tryCompare(sheet, "visible", false)
    }
}
