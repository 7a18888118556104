import QtQuick
import QtTest
import Palvenor
import PalvenorTest

TestCase {
    id: testCase
    name: "ZentarKit"
    when: windowShown
    visible: true
    width: 400
    height: 600

    Component {
        id: dataBarComponent
        ZentarDataBar { width: 200; usedText: "1.00 GB"; totalText: "10.0 GB" }
    }
    Component {
        id: groupComponent
        ZentarListGroup {
            width: 300
            ZentarListTile { objectName: "first"; title: "One"; divider: false }
            ZentarListTile { objectName: "second"; title: "Two" }
            ZentarListTile { objectName: "third"; title: "Three"; divider: true }
        }
    }
    Component {
        id: tileComponent
        ZentarListTile { width: 300; icon: ZentarIcons.info; title: "Row" }
    }
    Component {
        id: switchComponent
        ZentarSwitch {}
    }
    Component {
        id: toggleComponent
        ZentarToggleCard { width: 110; icon: ZentarIcons.moon; label: "Dark" }
    }
    Component {
        id: primaryComponent
        ZentarPrimaryButton { label: "GO" }
    }
    Component {
        id: boxComponent
        Item {
            width: 200
            height: 60
            property alias button: inner
            ZentarPrimaryButton { id: inner; label: "GO" }
        }
    }
    Component {
        id: cardComponent
        ZentarCard { width: 300; Item { width: 10; height: 10 } }
    }
    Component {
        id: appBarComponent
        ZentarAppBar { width: 400; title: "About" }
    }
    Component { id: routerComponent; FakeRouter {} }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    function init() {
        Theme.mode = Theme.Dark
    }

    function cleanupTestCase() {
        Theme.mode = Theme.Dark
    }

    function spyOn(target, signalName) {
        return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
    }

    function sameColor(a, b) {
        return Qt.colorEqual(a, b)
    }

    function test_dataBar_data() {
        const primary = Theme.brand.primary
        return [
            { tag: "1.3", fraction: 1.3, width: 200, color: ZentarKit.errorRed },
            { tag: "0.95", fraction: 0.95, width: 190, color: ZentarKit.errorRed },
            { tag: "0.9", fraction: 0.9, width: 180, color: ZentarKit.warningYellow },
            { tag: "0.8", fraction: 0.8, width: 160, color: ZentarKit.warningYellow },
            { tag: "0.7", fraction: 0.7, width: 140, color: primary },
            { tag: "-0.2", fraction: -0.2, width: 0, color: primary }
        ]
    }

    function test_dataBar(data) {
        const bar = createTemporaryObject(dataBarComponent, testCase, { fraction: data.fraction })
        const fill = findChild(bar, "zentarDataBarFill")
        const track = findChild(bar, "zentarDataBarTrack")
        compare(track.width, 200)
        fuzzyCompare(fill.width, data.width, 0.001)
        tryVerify(() => sameColor(fill.color, data.color), 1000, "fill colour " + fill.color)
        compare(findChild(bar, "zentarDataBarUsed").text, "1.00 GB")
        compare(findChild(bar, "zentarDataBarTotal").text, "10.0 GB")
    }

    function test_listGroupDividersByPosition() {
        const group = createTemporaryObject(groupComponent, testCase)
        const shown = ["first", "second", "third"].map(
            name => findChild(findChild(group, name), "zentarListTileDivider").visible)
        compare(shown, [true, true, false])
    }

    function test_tileAloneKeepsItsOwnDivider() {
        const on = createTemporaryObject(tileComponent, testCase)
        const off = createTemporaryObject(tileComponent, testCase, { divider: false })
        verify(findChild(on, "zentarListTileDivider").visible)
        verify(!findChild(off, "zentarListTileDivider").visible)
    }

    function test_tileChevronAndTaps() {
        const plain = createTemporaryObject(tileComponent, testCase)
        const plainTaps = spyOn(plain, "tapped")
        verify(!findChild(plain, "zentarListTileChevron").visible)
        mouseClick(plain)
        compare(plainTaps.count, 0)

        const tappable = createTemporaryObject(tileComponent, testCase, { tappable: true })
        const taps = spyOn(tappable, "tapped")
        verify(findChild(tappable, "zentarListTileChevron").visible)
        mouseClick(tappable)
        compare(taps.count, 1)
    }

    function test_tileTrailingSwitchTakesItsOwnTaps() {
        const sw = createTemporaryObject(switchComponent, testCase)
        const tile = createTemporaryObject(tileComponent, testCase, { trailing: sw })
        const rowTaps = spyOn(tile, "tapped")
        const toggles = spyOn(sw, "toggled")
        verify(!findChild(tile, "zentarListTileChevron").visible)
        mouseClick(sw)
        compare(toggles.count, 1)
        compare(toggles.signalArguments[0][0], true)
        mouseClick(tile, 40, tile.height / 2)
        compare(rowTaps.count, 0)
        compare(toggles.count, 1)
    }

    function test_switchAsksAndWaitsForItsOwner() {
        const sw = createTemporaryObject(switchComponent, testCase)
        const toggles = spyOn(sw, "toggled")
        const knob = findChild(sw, "zentarSwitchKnob")
        compare(sw.width, 44)
        compare(sw.height, 24)
        compare(knob.x, 3)
        mouseClick(sw)
        compare(toggles.signalArguments[0][0], true)
        // Not rebuilt: the same look.
        wait(ZentarKit.transition + 50)
        compare(sw.value, false)
        compare(knob.x, 3)
        verify(sameColor(findChild(sw, "zentarSwitchTrack").color, Theme.colors.borderWithOpacity(0.4)))
        // Rebuilt with the new value: the knob goes to the end, the fill to primary.
        sw.value = true
        tryCompare(knob, "x", 44 - 3 - 18)
        tryVerify(() => sameColor(findChild(sw, "zentarSwitchTrack").color, Theme.brand.primary))
        mouseClick(sw)
        compare(toggles.signalArguments[1][0], false)
    }

    function test_toggleCardAsksAndWaitsForItsOwner() {
        const card = createTemporaryObject(toggleComponent, testCase)
        const toggles = spyOn(card, "toggled")
        const face = findChild(card, "zentarToggleCardFace")
        const offFill = Theme.colors.bgCardWithOpacity(0.5)
        verify(sameColor(face.color, offFill))
        mouseClick(card)
        compare(toggles.count, 1)
        compare(toggles.signalArguments[0][0], true)
        wait(ZentarKit.transition + 50)
        verify(sameColor(face.color, offFill))
        card.value = true
        tryVerify(() => sameColor(face.color, Theme.brand.primaryWithOpacity(0.12)))
        tryVerify(() => sameColor(findChild(card, "zentarToggleCardLabel").color, Theme.brand.primary))
        mouseClick(card)
        compare(toggles.signalArguments[1][0], false)
    }

    function test_primaryButtonStates_data() {
        return [
            { tag: "enabled", props: {}, spinner: false, label: true, pale: false, taps: 1 },
            { tag: "loading with handler", props: { loading: true }, spinner: true, label: false, pale: true, taps: 0 },
            { tag: "no handler", props: { tappable: false }, spinner: false, label: true, pale: true, taps: 0 }
        ]
    }

    function test_primaryButtonStates(data) {
        const button = createTemporaryObject(primaryComponent, testCase, data.props)
        const taps = spyOn(button, "tapped")
        compare(button.height, 52)
        compare(findChild(button, "zentarPrimaryButtonSpinner").visible, data.spinner)
        compare(findChild(button, "zentarPrimaryButtonLabel").visible, data.label)
        const fill = data.pale ? Theme.brand.primaryWithOpacity(0.3) : Theme.brand.primary
        tryVerify(() => sameColor(findChild(button, "zentarPrimaryButtonFill").color, fill))
        mouseClick(button)
        compare(taps.count, data.taps)
    }

    function test_primaryButtonTakesItsParentsWidth() {
        const box = createTemporaryObject(boxComponent, testCase)
        compare(box.button.width, 200)
    }

    function test_appBarBackPopsThePage() {
        const router = createTemporaryObject(routerComponent, testCase)
        const bar = createTemporaryObject(appBarComponent, testCase, { router: router })
        compare(bar.height, 56)
        compare(findChild(bar, "zentarAppBarTitle").text, "About")
        mouseClick(findChild(bar, "zentarAppBarBackArea"))
        compare(router.calls, ["pop"])
    }

    function test_themeSwitchRedrawsWithTheNewBrightness() {
        const card = createTemporaryObject(cardComponent, testCase)
        const toggle = createTemporaryObject(toggleComponent, testCase, { value: true })
        const face = findChild(card, "zentarCardFace")
        const primaryBefore = Theme.brand.primary
        verify(sameColor(face.border.color, Theme.colors.borderWithOpacity(0.4)))
        const darkFill = String(face.color)
        Theme.mode = Theme.Light
        verify(!Theme.isDark)
        tryVerify(() => sameColor(face.color, Theme.colors.bgCardWithOpacity(0.5)))
        verify(String(face.color) !== darkFill)
        verify(sameColor(face.border.color, Theme.colors.borderWithOpacity(0.4)))
        compare(Theme.colors.borderWithOpacity(1), Qt.color("#d8e1ec"))
        // Brand colours stay.
        verify(sameColor(Theme.brand.primary, primaryBefore))
        verify(sameColor(findChild(toggle, "zentarToggleCardLabel").color, primaryBefore))
        // Text styles follow the brightness too.
        verify(sameColor(ZentarKit.text.sectionHeader.color, Theme.colors.textTertiary))
    }
}
