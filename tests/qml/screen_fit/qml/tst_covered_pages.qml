import QtQuick
import QtTest
import Palvenor
import PalvenorTest
import ScreenFit

// What a page shows is drawn from its state when it shows, also when the
// state changed while something covered the page or the view was not yet
// shown: the picture of a scrolling view is the one it has after being
// redrawn (nudged by a pixel and back), never an older one. At the window's
// minimum size, offscreen and on OpenGL.
TestCase {
    id: testCase
    name: "CoveredPages"
    when: windowShown
    visible: true
    width: 400
    height: 480

    Component { id: authComponent; FakeAuthBloc {} }
    Component { id: userComponent; FakeUserBloc {} }
    Component { id: nodeComponent; FakeNodeBloc {} }
    Component { id: vpnComponent; FakeVpnBloc {} }
    Component { id: localeComponent; FakeLocaleBloc {} }
    Component { id: themeComponent; FakeThemeBloc {} }
    Component { id: subscriptionComponent; FakeSubscriptionBloc {} }

    Component {
        id: viewComponent
        RouterView {
            width: testCase.width
            height: testCase.height
        }
    }

    function holders(language) {
        const h = {
            authHolder: createTemporaryObject(authComponent, testCase),
            userHolder: createTemporaryObject(userComponent, testCase),
            nodeHolder: createTemporaryObject(nodeComponent, testCase),
            vpnHolder: createTemporaryObject(vpnComponent, testCase),
            localeHolder: createTemporaryObject(localeComponent, testCase),
            themeHolder: createTemporaryObject(themeComponent, testCase)
        }
        h.localeHolder.setState("LocaleState", { locale: language, isLoaded: true })
        h.themeHolder.setState("ThemeState", { themeMode: 2 })
        return h
    }

    function named(from, name) {
        let found = null
        tryVerify(() => (found = findChild(from, name)) !== null, 3000, "no item " + name)
        return found
    }

    // The part of the window a view covers, in whole pixels.
    function area(item) {
        const p = item.mapToItem(null, 0, 0)
        const x = Math.max(0, Math.ceil(p.x))
        const y = Math.max(0, Math.ceil(p.y))
        return { x: x, y: y, w: Math.min(testCase.width, Math.floor(p.x + item.width)) - x,
                 h: Math.min(testCase.height, Math.floor(p.y + item.height)) - y }
    }

    // Pixels of area r that differ between two grabs by more than rounding
    // (a repaint of part of the window may blend a step differently).
    function differing(a, b, r) {
        const apart = (p, q) => Math.abs(p.r - q.r) > 0.03 || Math.abs(p.g - q.g) > 0.03
                                || Math.abs(p.b - q.b) > 0.03 || Math.abs(p.a - q.a) > 0.03
        let count = 0
        let first = ""
        for (let y = r.y; y < r.y + r.h; ++y) {
            for (let x = r.x; x < r.x + r.w; ++x) {
                if (apart(a.pixel(x, y), b.pixel(x, y))) {
                    if (count++ === 0)
                        first = x + "," + y + ": " + a.pixel(x, y) + " then " + b.pixel(x, y)
                }
            }
        }
        return { count: count, first: first }
    }

    // The window as drawn now, and after the view was nudged by a pixel and
    // back (which redraws whatever it shows).
    function drawnAndRedrawn(scroller) {
        waitForRendering(testCase)
        wait(100)
        const drawn = grabImage(testCase)
        const y = scroller.contentY
        scroller.contentY = y + 1
        waitForRendering(testCase)
        scroller.contentY = y
        waitForRendering(testCase)
        wait(100)
        return { drawn: drawn, redrawn: grabImage(testCase) }
    }

    function save(image, name) {
        if (FitShots.folder !== "")
            image.save(FitShots.folder + "/covered-" + name + ".png")
    }

    // The language changed with the scan screen over the page (its flag
    // button), then back: the form shows the new language.
    function test_languageChangedWhileCoveredIsDrawn_data() {
        return [
            { tag: "sign-in ru to en", location: "/login", scroller: "loginScroller", from: "ru", to: "en" },
            { tag: "sign-in en to zh_TW", location: "/login", scroller: "loginScroller", from: "en", to: "zh_TW" },
            { tag: "registration zh_TW to ru", location: "/register", scroller: "registerScroller", from: "zh_TW",
              to: "ru" }
        ]
    }

    function test_languageChangedWhileCoveredIsDrawn(data) {
        Localization.language = data.from
        const h = holders(data.from)
        AppRouter.go(data.location)
        const view = createTemporaryObject(viewComponent, testCase, h)
        tryCompare(view, "busy", false)
        const page = view.currentItem
        const scroller = named(page, data.scroller)
        waitForRendering(testCase)
        wait(100)
        const before = grabImage(testCase)

        AppRouter.push("/qr-import")
        tryCompare(view, "busy", false)
        verify(view.currentItem !== page)
        waitForRendering(testCase)
        Localization.language = data.to
        h.localeHolder.setState("LocaleState", { locale: data.to, isLoaded: true })
        waitForRendering(testCase)
        verify(AppRouter.pop())
        tryCompare(view, "busy", false)
        verify(view.currentItem === page)

        const shown = drawnAndRedrawn(scroller)
        save(shown.drawn, data.tag.replace(/ /g, "-"))
        const form = area(scroller)
        verify(differing(before, shown.redrawn, form).count > 0, "the language change draws nothing")
        const stale = differing(shown.drawn, shown.redrawn, form)
        verify(stale.count === 0, data.tag + ": the form as shown differs from the form redrawn in "
               + stale.count + " pixels, first at " + stale.first)
    }

    // The Subscribe tab's announcements, shown once the page data arrives:
    // their background is drawn before anything scrolls.
    function test_announcementsAreDrawnBeforeAnyScroll_data() {
        return [
            { tag: "loaded before the tab", loadFirst: true },
            { tag: "loaded with the tab open", loadFirst: false }
        ]
    }

    function test_announcementsAreDrawnBeforeAnyScroll(data) {
        Localization.language = "en"
        const h = holders("en")
        const subscription = createTemporaryObject(subscriptionComponent, testCase)
        const loaded = {
            status: "loaded", plans: [{ id: 1, name: "Basic", month_price: 199000, transfer_enable: 100 }],
            notices: [{ id: 1, title: "Scheduled maintenance", created_at: 1735689600,
                        content: "<p>The <b>Tokyo</b> nodes restart at night.</p>" }],
            knowledge: [{ category: "Getting started", articles: [{ id: 1, title: "Install the app" }] }]
        }
        subscription.setState(data.loadFirst ? loaded : { status: "loading" })
        AppRouter.go("/main/subscription")
        const entry = AppRouter.currentPage
        const component = Qt.createComponent(entry.page)
        compare(component.status, Component.Ready, component.errorString())
        const shell = createTemporaryObject(component, testCase, {
            routerPage: entry, width: testCase.width, height: testCase.height
        })
        for (const name in h)
            shell[name] = h[name]
        tryVerify(() => shell.tabPageItem !== null, 3000, "no tab page")
        const page = shell.tabPageItem
        for (const name in h) {
            if (name in page)
                page[name] = h[name]
        }
        page.subscriptionHolder = subscription
        waitForRendering(testCase)
        page.currentTab = 2
        const tab = named(page, "subscriptionAnnouncementsTab")
        waitForRendering(testCase)
        if (!data.loadFirst)
            subscription.setState(loaded)
        const scroller = named(tab, "announcementsContent")
        tryVerify(() => scroller.visible, 3000, "the announcements do not show")

        const shown = drawnAndRedrawn(scroller)
        save(shown.drawn, "announcements-" + data.tag.replace(/ /g, "-"))
        const r = area(scroller)
        let black = 0
        for (let y = r.y; y < r.y + r.h; ++y) {
            for (let x = r.x; x < r.x + r.w; ++x) {
                if (Qt.colorEqual(shown.drawn.pixel(x, y), "black"))
                    ++black
            }
        }
        verify(black < r.w * r.h / 100, black + " of " + r.w * r.h + " pixels of the announcements are black")
        const stale = differing(shown.drawn, shown.redrawn, r)
        verify(stale.count === 0, "the announcements as shown differ from them redrawn in " + stale.count
               + " pixels, first at " + stale.first)
    }

    function cleanupTestCase() {
        Localization.language = "en"
    }
}
