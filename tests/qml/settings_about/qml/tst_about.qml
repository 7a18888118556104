import QtQuick
import QtTest
import Palvenor
import PalvenorTest
import SettingsTest

TestCase {
    id: testCase
    name: "About"
    when: windowShown
    visible: true
    width: 400
    height: 900

    Component {
        id: aboutComponent
        AboutPage {
            width: 400
            height: 900
        }
    }
    Component {
        id: palvenorAboutComponent
        PalvenorAboutPage {
            width: 400
            height: 900
        }
    }
    Component {
        id: privacyComponent
        PrivacyPolicyPage {
            width: 400
            height: 800
        }
    }
    Component {
        id: termsComponent
        TermsOfServicePage {
            width: 400
            height: 800
        }
    }
    SignalSpy {
        id: openedSpy
        target: LinkOpener
        signalName: "opened"
    }

    function init() {
        Localization.language = "en"
        SettingsTest.setLinksOpenable(true)
        openedSpy.clear()
    }

    function makePage(component, props) {
        const page = createTemporaryObject(component, testCase, props || {})
        verify(page !== null)
        return page
    }
    function tapRow(page, name) {
        const row = findChild(page, name)
        verify(row !== null, name)
        const scroller = findChild(page, page.objectName === "aboutPage" ? "aboutScroller" : "palvenorAboutScroller")
        scroller.contentY = Math.max(0, Math.min(row.mapToItem(scroller.contentItem, 0, 0).y,
                                                 scroller.contentHeight - scroller.height))
        mouseClick(row)
    }
    // Every item under `item` named `name`, in order.
    function named(item, name) {
        let found = []
        if (!item || !item.children)
            return found
        for (let i = 0; i < item.children.length; i++) {
            const child = item.children[i]
            if (child.objectName === name)
                found.push(child)
            found = found.concat(named(child, name))
        }
        return found
    }
    function opened() {
        const links = []
        for (let i = 0; i < openedSpy.count; i++)
            links.push(openedSpy.signalArguments[i][0])
        return links
    }

    // Website, channel and support links on both about screens: the website
    // and channel go out as given when they are https links, the support
    // mailbox is at the website's host; anything else opens nothing.
    function test_links_data() {
        const rows = []
        const cases = [
            { tag: "trailing slash", website: "https://x.example/", telegram: "https://t.me/x",
              openedWebsite: ["https://x.example/"], mail: ["mailto:support@x.example"],
              openedTelegram: ["https://t.me/x"] },
            { tag: "with a path", website: "https://x.example/help/contact", telegram: "https://t.me/x",
              openedWebsite: ["https://x.example/help/contact"], mail: ["mailto:support@x.example"],
              openedTelegram: ["https://t.me/x"] },
            { tag: "http", website: "http://x.example", telegram: "http://t.me/x",
              openedWebsite: [], mail: ["mailto:support@x.example"], openedTelegram: [] },
            { tag: "no host", website: "x.example", telegram: "tg://resolve?domain=x",
              openedWebsite: [], mail: [], openedTelegram: [] },
        ]
        for (const c of cases) {
            rows.push(Object.assign({}, c, { tag: "neutral, " + c.tag, palvenor: false }))
            rows.push(Object.assign({}, c, { tag: "palvenor, " + c.tag, palvenor: true }))
        }
        return rows
    }
    function test_links(data) {
        const props = { websiteUrl: data.website }
        if (!data.palvenor)
            props.telegramUrl = data.telegram
        const page = makePage(data.palvenor ? palvenorAboutComponent : aboutComponent, props)
        const prefix = data.palvenor ? "palvenorAbout" : "about"

        tapRow(page, prefix + "WebsiteRow")
        compare(opened(), data.openedWebsite)
        openedSpy.clear()
        tapRow(page, prefix + "SupportRow")
        compare(opened(), data.mail)
        if (!data.palvenor) {
            openedSpy.clear()
            tapRow(page, "aboutTelegramRow")
            compare(opened(), data.openedTelegram)
        }
    }

    // A link the platform cannot open does nothing and shows nothing.
    function test_linkThePlatformCannotOpen() {
        SettingsTest.setLinksOpenable(false)
        const page = makePage(aboutComponent, { websiteUrl: "https://x.example" })
        tapRow(page, "aboutWebsiteRow")
        tapRow(page, "aboutSupportRow")
        compare(openedSpy.count, 0)
    }

    function test_footerYearFollowsTheClock_data() {
        return [
            { tag: "neutral", palvenor: false, footer: "aboutFooter" },
            { tag: "palvenor", palvenor: true, footer: "palvenorAboutFooter" },
        ]
    }
    function test_footerYearFollowsTheClock(data) {
        const page = makePage(data.palvenor ? palvenorAboutComponent : aboutComponent,
                              { shownAt: new Date(2031, 0, 1, 0, 0, 1) })
        compare(findChild(page, data.footer).text, "© 2031 " + BrandInfo.appName)
    }

    function test_versionComesFromTheBuild_data() {
        return [
            { tag: "en", language: "en", line: "Version " },
            { tag: "ru", language: "ru", line: "Версия " },
            { tag: "zh_TW", language: "zh_TW", line: "版本 " },
        ]
    }
    function test_versionComesFromTheBuild(data) {
        Localization.language = data.language
        const palvenor = makePage(palvenorAboutComponent)
        compare(findChild(palvenor, "palvenorAboutVersion").text, data.line + BrandInfo.version)
        const neutral = makePage(aboutComponent)
        compare(findChild(neutral, "aboutVersion").text, "v" + BrandInfo.version)
    }

    // The licence page lists the components; a row shows its licence; back
    // returns to the about screen.
    function test_licencePage_data() {
        return [
            { tag: "neutral", palvenor: false, row: "aboutLicencesRow", icon: "licenceAppLogo" },
            { tag: "palvenor", palvenor: true, row: "palvenorAboutLicencesRow", icon: "licenceAppMark" },
        ]
    }
    function test_licencePage(data) {
        const page = makePage(data.palvenor ? palvenorAboutComponent : aboutComponent)
        compare(findChild(page, "licencePage"), null)
        tapRow(page, data.row)
        const licences = findChild(page, "licencePage")
        verify(licences !== null)
        verify(findChild(licences, data.icon) !== null)
        const list = findChild(licences, "licenceList")
        compare(list.count, 6)
        compare(findChild(licences, "licencePageTitle").text, "Open Source Licenses")

        // QCoro, the second row: MIT.
        tryVerify(() => findChild(licences, "licenceRow_1") !== null)
        const row = findChild(licences, "licenceRow_1")
        compare(findChild(row, "licenceRowName").text, "QCoro")
        compare(findChild(row, "licenceRowLicence").text, "MIT License")
        const text = findChild(row, "licenceRowText")
        compare(text.visible, false)
        mouseClick(findChild(row, "licenceRowArea"), 20, 20)
        compare(text.visible, true)
        verify(text.text.indexOf("Permission is hereby granted") >= 0)
        wait(500) // not a double click
        mouseClick(findChild(row, "licenceRowArea"), 20, 20)
        compare(text.visible, false)

        mouseClick(findChild(licences, "licencePageBackArea"))
        tryCompare(page, "licencesShown", false)
        tryVerify(() => findChild(page, "licencePage") === null)
    }

    // A logo that cannot be loaded: the gradient stand-ins, and no failure.
    function test_missingLogo() {
        const page = makePage(aboutComponent, { logoSource: "qrc:/no/such/logo.png" })
        verify(findChild(page, "aboutLogoFallback").visible)
        compare(findChild(page, "aboutLogo").visible, false)
        tapRow(page, "aboutLicencesRow")
        const logo = findChild(findChild(page, "licencePage"), "licenceAppLogo")
        verify(findChild(logo, "roundedLogoFallback").visible)
    }

    function test_aboutTexts_data() {
        return [
            { tag: "en", language: "en", title: "About", licences: "Open Source Licenses", multi: "Multi-Platform",
              ogLicences: "Open Source Licenses" },
            { tag: "ru", language: "ru", title: "О приложении", licences: "Лицензии открытого ПО",
              multi: "Мультиплатформенность", ogLicences: "Лицензии" },
            { tag: "zh_TW", language: "zh_TW", title: "關於", licences: "開源授權", multi: "多平台支援",
              ogLicences: "開源授權" },
        ]
    }
    function test_aboutTexts(data) {
        Localization.language = data.language
        const neutral = makePage(aboutComponent)
        compare(findChild(neutral, "appBarTitle").text, data.title)
        const palvenor = makePage(palvenorAboutComponent)
        compare(findChild(palvenor, "standardAppBarTitle").text, data.title)
        const titles = named(palvenor, "palvenorAboutRowTitle").map(item => item.text)
        verify(titles.indexOf(data.multi) >= 0, titles)
        verify(titles.indexOf(data.ogLicences) >= 0, titles)
    }

    // Legal texts: English in every language, the year of the local clock.
    function test_legalPages_data() {
        const rows = []
        for (const language of ["en", "ru", "zh_TW"]) {
            rows.push({ tag: "privacy " + language, language: language, component: privacyComponent,
                        title: "Privacy Policy", sections: 6, first: "Information We Collect",
                        last: "Contact Us" })
            rows.push({ tag: "terms " + language, language: language, component: termsComponent,
                        title: "Terms of Service", sections: 8, first: "Acceptance of Terms",
                        last: "Contact Information" })
        }
        return rows
    }
    function test_legalPages(data) {
        Localization.language = data.language
        const page = createTemporaryObject(data.component, testCase)
        const view = page.children[0]
        view.shownAt = new Date(2030, 11, 31, 23, 59, 59)
        compare(findChild(page, "standardAppBarTitle").text, data.title)
        compare(findChild(page, "legalTitle").text, data.title)
        compare(findChild(page, "legalLastUpdated").text, "Last updated: 2030")
        const headings = named(page, "legalSectionHeading").map(item => item.text)
        compare(headings.length, data.sections)
        compare(headings[0], data.first)
        compare(headings[headings.length - 1], data.last)
    }

    function test_termsNameTheBrand() {
        const page = createTemporaryObject(termsComponent, testCase)
        const bodies = named(page, "legalSectionBody").map(item => item.text)
        verify(bodies[0].indexOf(BrandInfo.appName + " VPN") >= 0, bodies[0])
        verify(bodies[2].indexOf("\n• For any unlawful purpose") >= 0, bodies[2])
    }
}
