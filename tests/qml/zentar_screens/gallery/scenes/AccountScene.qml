import QtQuick
import Palvenor
import PalvenorTest

// The Zentar account screen with fake holders. Variants: "loaded" (a plan
// with 80 % used), "scrolled" (the same, scrolled to the end), "no-plan",
// "loading", "no-data", "proxy-sheet", "language-sheet", "logout-dialog".
Item {
    id: scene
    property string variant: "loaded"

    FakeUserBloc {
        id: user
        Component.onCompleted: {
            if (scene.variant === "loading")
                setState("UserLoading")
            else if (scene.variant === "no-data")
                setState("UserError", { message: "errorNetwork" })
            else if (scene.variant === "no-plan")
                setState("UserLoaded", { user: { email: "zoe@example.com", plan_id: 0 }, subscribeInfo: null })
            else
                setState("UserLoaded", {
                    user: { email: "alexandra.petrova@example.com", plan_id: 3 },
                    subscribeInfo: { plan_id: 3, plan: { id: 3, name: "Pro" }, expired_at: 1767139200,
                                     u: 21474836480, d: 64424509440, transfer_enable: 107374182400 }
                })
        }
    }
    FakeThemeBloc {
        id: theme
        Component.onCompleted: setState("ThemeState", { themeMode: Theme.isDark ? 2 : 1 })
    }
    FakeLocaleBloc {
        id: locale
        Component.onCompleted: setState("LocaleState", { locale: Localization.language })
    }

    ZentarAccountPage {
        id: page
        anchors.fill: parent
        userHolder: user
        themeHolder: theme
        localeHolder: locale
    }

    // Once every holder has its state.
    Component.onCompleted: actionTimer.start()
    function find(item, name) {
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; i++) {
            const found = find(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    Timer {
        id: actionTimer
        interval: 50
        onTriggered: {
            if (scene.variant === "proxy-sheet") {
                page.showProxyModeSheet()
            } else if (scene.variant === "language-sheet") {
                page.showLanguageSheet()
            } else if (scene.variant === "logout-dialog") {
                page.showLogoutDialog()
            } else if (scene.variant === "scrolled") {
                const content = scene.find(page, "zentarAccountContent")
                content.contentY = content.contentHeight - content.height
            }
        }
    }
}
