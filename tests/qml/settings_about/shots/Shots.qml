import QtQuick
import QtQuick.Window
import Palvenor
import PalvenorTest

// The settings, legal and about screens with fake holders, one page per
// run; the program taps and scrolls to reach a scene's sheet or dialog.
Window {
    id: window
    width: 400
    height: 800
    visible: true
    color: Theme.colors.bgPrimary

    property string page: "settings"

    FakeLocaleBloc {
        id: locale
        Component.onCompleted: setState("LocaleState", { locale: Localization.language, isLoaded: true })
    }
    FakeThemeBloc {
        id: theme
        Component.onCompleted: setState("ThemeState", { themeMode: Theme.mode })
    }
    FakeVpnBloc {
        id: vpn
        Component.onCompleted: setState("VpnState", { status: VpnBloc.Connected })
    }
    FakeRouter {
        id: fakeRouter
    }

    Loader {
        anchors.fill: parent
        sourceComponent: window.page === "settings" ? settingsPage
                         : window.page === "about" ? aboutPage
                         : window.page === "palvenor-about" ? palvenorAboutPage
                         : window.page === "privacy" ? privacyPage : termsPage
    }

    Component {
        id: settingsPage
        SettingsPage {
            localeHolder: locale
            themeHolder: theme
            vpnHolder: vpn
            router: fakeRouter
        }
    }
    Component { id: aboutPage; AboutPage {} }
    Component { id: palvenorAboutPage; PalvenorAboutPage {} }
    Component { id: privacyPage; PrivacyPolicyPage {} }
    Component { id: termsPage; TermsOfServicePage {} }
}
