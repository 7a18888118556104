import QtQuick
import QtTest
import Palvenor
import PalvenorTest

TestCase {
    id: testCase
    name: "ZentarAbout"
    when: windowShown
    visible: true
    width: 400
    height: 800

    Component {
        id: pageComponent
        ZentarAboutPage { width: 400; height: 800 }
    }
    Component { id: routerComponent; FakeRouter {} }
    Component { id: linksComponent; FakeLinkOpener {} }

    property FakeRouter router: null
    // What the page handed to the platform is links.links.
    property FakeLinkOpener links: null

    function init() {
        Localization.language = "en"
    }

    function makePage(props) {
        router = createTemporaryObject(routerComponent, testCase)
        links = createTemporaryObject(linksComponent, testCase)
        const page = createTemporaryObject(pageComponent, testCase,
                                           Object.assign({ router: router, linkOpener: links }, props || {}))
        verify(page !== null)
        return page
    }

    function tap(page, name) {
        const item = findChild(page, name)
        verify(item !== null, name)
        const content = findChild(page, "zentarAboutContent")
        const pos = item.mapToItem(content.contentItem, 0, 0)
        content.contentY = Math.max(0, Math.min(pos.y - 100, content.contentHeight - content.height))
        mouseClick(item)
    }

    function test_links_data() {
        const host = new URL(BrandInfo.websiteUrl).host
        return [
            { tag: "website", row: "zentarAboutWebsite", link: BrandInfo.websiteUrl },
            { tag: "telegram", row: "zentarAboutTelegram", link: BrandInfo.telegramUrl },
            { tag: "support mail", row: "zentarAboutSupport", link: "mailto:support@" + host }
        ]
    }

    function test_links(data) {
        const page = makePage()
        tap(page, data.row)
        compare(links.links, [data.link])
        compare(router.calls, [])
    }

    function test_rowsShowTheirChevron() {
        const page = makePage()
        for (const name of ["zentarAboutWebsite", "zentarAboutTelegram", "zentarAboutSupport", "zentarAboutLicenses"])
            verify(findChild(findChild(page, name), "zentarListTileChevron").visible, name)
        verify(!findChild(findChild(page, "zentarAboutLicenses"), "zentarListTileDivider").visible)
    }

    function test_licencePageOpensAndCloses() {
        const page = makePage()
        const loader = findChild(page, "zentarAboutLicencePage")
        tap(page, "zentarAboutLicenses")
        tryVerify(() => loader.item !== null)
        const icon = findChild(loader.item, "zentarAboutLicenceIcon")
        verify(icon !== null)
        compare([icon.width, icon.height, icon.radius], [48, 48, 6])
        tryVerify(() => icon.loaded)
        mouseClick(findChild(loader.item, "licencePageBackArea"))
        tryVerify(() => !loader.active)
        compare(links.links, [])
    }

    function test_logoAndItsFallback() {
        const page = makePage()
        const logo = findChild(page, "zentarAboutLogo")
        tryVerify(() => logo.loaded)
        verify(!findChild(logo, "zentarLogoFallback").visible)

        const broken = makePage({ logoSource: "qrc:/assets/icons/missing-logo.png" })
        const brokenLogo = findChild(broken, "zentarAboutLogo")
        verify(!brokenLogo.loaded)
        const fallback = findChild(brokenLogo, "zentarLogoFallback")
        verify(fallback.visible)
        verify(Qt.colorEqual(fallback.color, Theme.brand.primary))
        // The licence page's icon falls back the same way.
        tap(broken, "zentarAboutLicenses")
        const loader = findChild(broken, "zentarAboutLicencePage")
        tryVerify(() => loader.item !== null)
        const icon = findChild(loader.item, "zentarAboutLicenceIcon")
        verify(!icon.loaded)
        verify(findChild(icon, "zentarLogoFallback").visible)
    }

    function test_featureLabelsInCapitals_data() {
        return [
            { tag: "en", language: "en", first: "SECURE CONNECTION" },
            { tag: "ru", language: "ru", first: "БЕЗОПАСНОЕ СОЕДИНЕНИЕ" },
            { tag: "zh_TW", language: "zh_TW", first: "安全連線" }
        ]
    }

    function test_featureLabelsInCapitals(data) {
        Localization.language = data.language
        const page = makePage()
        compare(findChild(page, "zentarAboutFeatureLabel").text, data.first)
    }

    function test_brandLinesAndFooter() {
        const page = makePage()
        compare(findChild(page, "zentarAboutName").text, BrandInfo.appName.toUpperCase())
        compare(findChild(page, "zentarAboutVersion").text, "v" + BrandInfo.version)
        compare(findChild(page, "zentarAboutFooter").text, "© " + new Date().getFullYear() + " " + BrandInfo.appName)
    }

    function test_backArrowPops() {
        const page = makePage()
        mouseClick(findChild(page, "zentarAppBarBackArea"))
        compare(router.calls, ["pop"])
    }
}
