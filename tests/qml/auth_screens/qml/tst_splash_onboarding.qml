import QtQuick
import QtTest
import Palvenor
import PalvenorTest

TestCase {
    id: testCase
    name: "SplashAndOnboarding"
    when: windowShown
    visible: true
    width: 400
    height: 760

    Component {
        id: routerComponent
        FakeRouter {}
    }
    Component {
        id: splashComponent
        PalvenorSplashPage {
            width: 400
            height: 760
        }
    }
    Component {
        id: onboardingComponent
        PalvenorOnboardingPage {
            width: 400
            height: 760
        }
    }

    function cleanup() {
        Localization.language = "en"
    }

    function makePage(component) {
        const router = createTemporaryObject(routerComponent, testCase)
        const page = createTemporaryObject(component, testCase, { router: router })
        verify(page)
        waitForRendering(page)
        return page
    }

    function tap(page, name) {
        const item = findChild(page, name)
        verify(item, name)
        mouseClick(item)
    }

    function swipe(page, towardsNext) {
        const pager = findChild(page, "onboardingPager")
        const y = pager.height / 2
        if (towardsNext)
            mouseDrag(pager, pager.width - 40, y, -(pager.width - 80), 0)
        else
            mouseDrag(pager, 40, y, pager.width - 80, 0)
        tryVerify(() => !pager.contentItem.moving)
    }

    function test_splashButtons_data() {
        return [
            { tag: "get started", item: "splashGetStarted", call: "go /onboarding" },
            { tag: "sign in", item: "splashSignIn", call: "go /login" }
        ]
    }

    function test_splashButtons(data) {
        const page = makePage(splashComponent)
        tap(page, data.item)
        compare(page.router.calls, [data.call])
    }

    function test_splashStaysAndPulses() {
        Localization.language = "en"
        const page = makePage(splashComponent)
        compare(findChild(page, "splashShortName").text, "PALVENOR")
        compare(findChild(page, "splashTagline").text, "Secure · Fast · Stable")
        verify(page.animating)
        const logo = findChild(page, "splashLogo")
        tryVerify(() => logo.scale > 1.01 && logo.opacity > 0.55, 1500)
        verify(logo.scale <= 1.1 && logo.opacity <= 1.0)
        wait(300)
        // No timer moves the app on.
        compare(page.router.calls, [])
        verify(page.animating)
    }

    function test_splashTexts_data() {
        return [
            { tag: "ru", language: "ru", start: "Начать", signIn: "Уже есть аккаунт? Войти" },
            { tag: "zh_TW", language: "zh_TW", start: "開始使用", signIn: "已有帳號？立即登入" },
            { tag: "en", language: "en", start: "Get Started", signIn: "Already have an account? Sign in" }
        ]
    }

    function test_splashTexts(data) {
        const page = makePage(splashComponent)
        Localization.language = data.language
        compare(findChild(findChild(page, "splashGetStarted"), "ogButtonLabel").text, data.start)
        compare(findChild(page, "splashSignIn").text, data.signIn)
        // The brand's names are the same in every language.
        compare(findChild(page, "splashShortName").text, "PALVENOR")
    }

    function buttonLabel(page) {
        return findChild(findChild(page, "onboardingNext"), "ogButtonLabel").text
    }

    function checkDots(page, current) {
        for (let i = 0; i < 3; i++) {
            const dot = findChild(page, "onboardingDot" + i)
            tryCompare(dot, "width", i === current ? 24 : 8)
            compare(Qt.colorEqual(dot.color, i === current ? Theme.brand.primary : Theme.og.borderWithOpacity(0.3)),
                    true, "dot " + i)
        }
    }

    function test_nextTurnsThePagesThenSignsIn() {
        const page = makePage(onboardingComponent)
        compare(page.currentIndex, 0)
        compare(buttonLabel(page), "Next")
        checkDots(page, 0)

        tap(page, "onboardingNext")
        tryCompare(page, "currentIndex", 1)
        compare(buttonLabel(page), "Next")
        checkDots(page, 1)

        tap(page, "onboardingNext")
        tryCompare(page, "currentIndex", 2)
        compare(buttonLabel(page), "Get Started")
        checkDots(page, 2)
        compare(page.router.calls, [])

        tap(page, "onboardingNext")
        compare(page.router.calls, ["go /login"])
        compare(page.currentIndex, 2)
    }

    function test_pagesShowTheirTexts_data() {
        return [
            { tag: "0", index: 0, title: "Military-Grade Encryption", body: "AES-256 encryption technology\nto protect your data" },
            { tag: "1", index: 1, title: "Blazing Fast", body: "Premium global nodes\nSmart routing for best speed" },
            { tag: "2", index: 2, title: "Global Coverage", body: "50+ countries, 200+ servers\nAccess anywhere, anytime" }
        ]
    }

    function test_pagesShowTheirTexts(data) {
        const page = makePage(onboardingComponent)
        compare(findChild(page, "onboardingTitle" + data.index).text, data.title)
        compare(findChild(page, "onboardingBody" + data.index).text, data.body)
    }

    function test_swipingMovesTheLabelAndTheWideDot() {
        const page = makePage(onboardingComponent)
        swipe(page, true)
        compare(page.currentIndex, 1)
        checkDots(page, 1)
        swipe(page, true)
        compare(page.currentIndex, 2)
        compare(buttonLabel(page), "Get Started")
        checkDots(page, 2)
        // No page after the last one.
        swipe(page, true)
        compare(page.currentIndex, 2)

        swipe(page, false)
        compare(page.currentIndex, 1)
        compare(buttonLabel(page), "Next")
        checkDots(page, 1)
        compare(page.router.calls, [])
    }

    function test_skipFromAnyPage_data() {
        return [ { tag: "page 0", index: 0 }, { tag: "page 1", index: 1 }, { tag: "page 2", index: 2 } ]
    }

    function test_skipFromAnyPage(data) {
        const page = makePage(onboardingComponent)
        for (let i = 0; i < data.index; i++)
            tap(page, "onboardingNext")
        tryCompare(page, "currentIndex", data.index)
        tap(page, "onboardingSkip")
        compare(page.router.calls, ["go /login"])
    }

    function test_onboardingTexts_data() {
        return [
            { tag: "ru", language: "ru", skip: "Пропустить", next: "Далее", last: "Начать", title: "Шифрование военного класса" },
            { tag: "zh_TW", language: "zh_TW", skip: "跳過", next: "下一步", last: "開始體驗", title: "軍事級加密" }
        ]
    }

    function test_onboardingTexts(data) {
        Localization.language = data.language
        const page = makePage(onboardingComponent)
        compare(findChild(page, "onboardingSkip").text, data.skip)
        compare(buttonLabel(page), data.next)
        compare(findChild(page, "onboardingTitle0").text, data.title)
        tap(page, "onboardingNext")
        tap(page, "onboardingNext")
        tryCompare(page, "currentIndex", 2)
        compare(buttonLabel(page), data.last)
    }
}
