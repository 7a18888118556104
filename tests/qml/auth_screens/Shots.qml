import QtQuick
import QtQuick.Window
import Palvenor
import PalvenorTest

// One entry screen in a phone-sized window, for a look at it.
Window {
    id: window
    property string pageFile
    property string stateKind: "AuthInitial"
    property bool fillForm: false
    property int pagerIndex: 0

    width: 400
    height: 800
    visible: true
    color: "black"

    FakeAuthBloc {
        id: holder
        Component.onCompleted: setState(window.stateKind)
    }

    FakeLocaleBloc {
        id: localeHolder
        Component.onCompleted: setState("LocaleState", { locale: Localization.language, isLoaded: true })
    }

    Loader {
        id: loader
        anchors.fill: parent
        source: "qrc:/Palvenor/palvenor/pages/" + window.pageFile
        onLoaded: {
            if (item.authHolder !== undefined)
                item.authHolder = holder
            if (item.localeHolder !== undefined)
                item.localeHolder = localeHolder
            if (window.fillForm)
                fill.start()
            if (window.pagerIndex > 0)
                item.nextPage()
        }
    }

    Timer {
        id: fill
        interval: 50
        onTriggered: {
            const page = loader.item
            const form = page.objectName === "palvenorLoginPage" ? "loginForm" : "registerForm"
            const walk = (it, name) => {
                if (it.objectName === name) return it
                for (let i = 0; i < it.children.length; i++) {
                    const f = walk(it.children[i], name)
                    if (f) return f
                }
                return null
            }
            walk(page, form).validate()
            if (page.countdown) {
                page.countdown.manualTicks = true
                page.countdown.start()
                page.countdown.tick()
                page.countdown.tick()
            }
        }
    }

    SnackHost {
        anchors.fill: parent
    }
}
