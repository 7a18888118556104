import QtQuick
import QtQuick.Window
import Palvenor
import PalvenorTest

Window {
    id: window
    width: 860
    height: 920
    visible: true
    color: Theme.colors.bgPrimary

    property bool showSheet: false

    // The locale holder's double, following the gallery's language.
    FakeLocaleBloc {
        id: holder
        function follow() {
            setState("LocaleState", { locale: Localization.language, isLoaded: true })
        }
        Component.onCompleted: follow()
    }
    Connections {
        target: Localization
        function onLanguageChanged() {
            holder.follow()
        }
    }

    Box {
        anchors.fill: parent
        hasGradient: true
        gradientStart: Theme.colors.bgGradientStart
        gradientEnd: Theme.colors.bgGradientEnd
    }

    // Shared views, following the theme.
    Column {
        id: shared
        x: 20
        y: 10
        width: 390
        spacing: 14

        PalvenorAppBar {
            title: "Order History"
            actions: [ LanguageSwitcher { localeHolder: holder; showName: false; compact: true } ]
        }
        PalvenorPrimaryButton { text: "Primary" }
        PalvenorPrimaryButton { text: "Disabled"; enabled: false }
        PalvenorPrimaryButton { text: "Loading"; isLoading: true }
        PalvenorSecondaryButton { text: "Paste from Clipboard"; icon: Icons.cardGiftcard }
        PalvenorCard {
            width: parent.width
            tappable: true
            StyledText { width: 340; text: "PalvenorCard · bodyMedium"; textStyle: Theme.text.bodyMedium }
        }
        PalvenorPrimaryCard {
            width: parent.width
            padding: 18
            Column {
                width: 340
                StyledText { text: "Primary card"; textStyle: Theme.text.h4 }
                StyledText { text: "caption text"; textStyle: Theme.text.caption }
            }
        }
        PalvenorListGroup {
            PalvenorListTile {
                leading: Icon { name: Icons.language; color: Theme.brand.primary }
                title: StyledText { text: "Language"; textStyle: Theme.text.bodyMedium }
                trailing: Icon { name: Icons.chevronRight; size: 20 }
                tappable: true
            }
            PalvenorListTile {
                leading: Icon { name: Icons.shield; color: Theme.brand.primary }
                title: StyledText { text: "Switch on"; textStyle: Theme.text.bodyMedium }
                trailing: PalvenorSwitch { value: true }
            }
            PalvenorListTile {
                leading: Icon { name: Icons.settings; color: Theme.brand.primary }
                title: StyledText { text: "Switch off"; textStyle: Theme.text.bodyMedium }
                trailing: PalvenorSwitch { value: false }
            }
        }
        Row {
            spacing: 12
            LanguageSwitcher { id: fullSwitcher; localeHolder: holder }
            LanguageSwitcher { localeHolder: null }
        }
    }

    // The Palvenor view kit, on its own slate background whatever the theme.
    PalvenorOGBackground {
        x: 430
        y: 0
        width: 430
        height: window.height
    }
    Column {
        x: 450
        y: 20
        width: 390
        spacing: 14

        PalvenorOGButton { label: "Login" }
        PalvenorOGButton { label: "Disabled"; enabled: false }
        PalvenorOGButton { label: "Loading"; loading: true }
        PalvenorOGSecondaryButton { label: "Scan to Import"; icon: Icons.qrCodeScanner }
        PalvenorForm {
            id: form
            width: parent.width
            Column {
                width: 390
                spacing: 12
                PalvenorOGTextField { hint: "Enter Email"; prefixIcon: Icons.mailOutline }
                PalvenorOGTextField {
                    id: bad
                    text: "nobody"
                    prefixIcon: Icons.mailOutline
                    validator: t => t.indexOf("@") < 0 ? "Please enter a valid email" : null
                }
                PalvenorOGTextField {
                    text: "secret"
                    obscure: true
                    prefixIcon: Icons.lockOutline
                    suffix: Icon { name: Icons.visibility; color: Theme.og.textMuted }
                }
            }
            Component.onCompleted: validate()
        }
        PalvenorOGCard {
            width: parent.width
            Row {
                spacing: 12
                Icon { name: Icons.dns; color: Theme.brand.primary }
                Text { text: "PalvenorOGCard"; color: Theme.og.textPrimary; font.pixelSize: 15 }
            }
        }
        PalvenorOGBottomNav { width: 390; currentIndex: 1 }
        Spinner { color: Theme.brand.primary }
    }

    SnackHost {
        anchors.fill: parent
    }

    Component.onCompleted: {
        Snacks.showError("Please select a server first")
        if (showSheet)
            fullSwitcher.openSheet()
    }
}
