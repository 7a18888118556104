import QtQuick
import QtQuick.Controls.Basic
import Palvenor

// Delegates here read the enclosing item by its id. Qt 6.4's qmllint cannot
// check that (it needs `pragma ComponentBehavior: Bound`, from Qt 6.5), so
// its unqualified-access check is off in this file.
// qmllint disable unqualified

// Settings: the proxy mode, the display language and theme, three switches
// that only change this screen, links to support, the terms, the privacy
// policy and the about screen, and sign-out. The fourth tab of the shell and
// "/settings".
RoutedPage {
    id: page
    objectName: "settingsPage"

    // Reads localeHolder, themeHolder and vpnHolder, navigates by router
    // (RoutedPage).
    // The stored proxy mode; made for this page and read at once.
    property ProxyModeSetting proxyMode: HolderFactory.proxyModeSetting(page)
    // The app's sign-out routine: it runs on when this page goes.
    property SignOutRoutine signOutRoutine: HolderFactory.signOut()

    // The screen's own switches: they start here each time the page is made
    // and change nothing else. The app has no kill switch: that one stays off.
    property bool autoConnect: false
    readonly property bool killSwitch: false
    property bool infoEnabled: true

    readonly property bool hasLanguage: localeHolder !== null && localeHolder.currentSupportedLocale.valid
    readonly property bool darkTheme: themeHolder !== null && themeHolder.themeMode === ThemeBloc.Dark

    function openProxyModeSheet() {
        proxySheet.openSheet()
    }
    function openLanguageSheet() {
        languageSheet.openFor(localeHolder)
    }
    function setDarkTheme(on: bool) {
        if (themeHolder)
            themeHolder.changeTheme(on ? ThemeBloc.Dark : ThemeBloc.Light)
    }
    function signOut() {
        logoutDialog.close()
        if (signOutRoutine)
            signOutRoutine.start()
    }


    Rectangle {
        anchors.fill: parent
        color: Theme.colors.bgPrimary
    }

    PageFlickable {
        id: scroller
        objectName: "settingsScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            x: 20
            width: scroller.width - 40
            topPadding: 24
            bottomPadding: 32
            spacing: 0

            StyledText {
                objectName: "settingsTitle"
                text: L10n.t("settingsTitle")
                textStyle: Theme.pageText.settingsTitle
            }

            SettingsSectionTitle { text: L10n.t("settingsProxyMode") }
            PalvenorListGroup {
                PalvenorListTile {
                    objectName: "settingsProxyModeRow"
                    tappable: true
                    onTapped: page.openProxyModeSheet()
                    leading: SettingsIcon { name: Icons.flashOn }
                    title: SettingsRowTitle { text: L10n.t("settingsProxyMode") }
                    trailing: Row {
                        spacing: 6
                        StyledText {
                            objectName: "settingsProxyModeValue"
                            anchors.verticalCenter: parent.verticalCenter
                            text: L10n.t(page.proxyMode ? page.proxyMode.labelKey : "proxyModeRule")
                            textStyle: Theme.text.bodySmall
                        }
                        Icon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: Icons.chevronRight
                            size: 20
                            color: Theme.colors.textTertiary
                        }
                    }
                }
                PalvenorListTile {
                    objectName: "settingsAutoConnectRow"
                    leading: SettingsIcon { name: Icons.powerSettingsNew }
                    title: SettingsRowTitle { text: L10n.t("settingsAutoConnect") }
                    trailing: PalvenorSwitch {
                        objectName: "settingsAutoConnectSwitch"
                        value: page.autoConnect
                        onToggled: (on) => page.autoConnect = on
                    }
                }
                PalvenorListTile {
                    objectName: "settingsKillSwitchRow"
                    leading: SettingsIcon { name: Icons.shield }
                    title: SettingsRowTitle { text: L10n.t("settingsKillSwitch") }
                    trailing: PalvenorSwitch {
                        objectName: "settingsKillSwitchSwitch"
                        value: page.killSwitch
                        enabled: false
                        opacity: 0.4
                    }
                }
            }

            SettingsSectionTitle { text: L10n.t("settingsTitle") }
            PalvenorListGroup {
                PalvenorListTile {
                    objectName: "settingsLanguageRow"
                    tappable: true
                    onTapped: page.openLanguageSheet()
                    leading: SettingsIcon { name: Icons.publicGlobe }
                    title: SettingsRowTitle { text: L10n.t("settingsLanguage") }
                    trailing: Row {
                        spacing: 6
                        Text {
                            objectName: "settingsLanguageFlag"
                            anchors.verticalCenter: parent.verticalCenter
                            text: page.hasLanguage ? page.localeHolder.currentSupportedLocale.flag : "🌐"
                            textFormat: Text.PlainText
                            font.pixelSize: Theme.text.flag.size
                        }
                        StyledText {
                            objectName: "settingsLanguageName"
                            anchors.verticalCenter: parent.verticalCenter
                            text: page.hasLanguage ? page.localeHolder.currentSupportedLocale.nativeName : ""
                            textFormat: Text.PlainText
                            textStyle: Theme.text.bodySmall
                        }
                        Icon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: Icons.chevronRight
                            size: 20
                            color: Theme.colors.textTertiary
                        }
                    }
                }
                PalvenorListTile {
                    objectName: "settingsThemeRow"
                    leading: SettingsIcon { name: Icons.darkMode }
                    title: SettingsRowTitle { text: L10n.t("settingsTheme") }
                    trailing: PalvenorSwitch {
                        objectName: "settingsThemeSwitch"
                        value: page.darkTheme
                        onToggled: (on) => page.setDarkTheme(on)
                    }
                }
                PalvenorListTile {
                    objectName: "settingsInfoRow"
                    leading: SettingsIcon { name: Icons.notifications }
                    title: SettingsRowTitle { text: L10n.t("settingsInfo") }
                    trailing: PalvenorSwitch {
                        objectName: "settingsInfoSwitch"
                        value: page.infoEnabled
                        onToggled: (on) => page.infoEnabled = on
                    }
                }
            }

            SettingsSectionTitle { text: L10n.t("settingsHelpSupport") }
            PalvenorListGroup {
                PalvenorListTile {
                    objectName: "settingsSupportRow"
                    tappable: true
                    onTapped: page.router.push("/support?tab=tickets&action=new")
                    leading: SettingsIcon { name: Icons.chatBubbleOutline }
                    title: SettingsRowTitle { text: L10n.t("settingsContactSupport") }
                    trailing: SettingsChevron {}
                }
                PalvenorListTile {
                    objectName: "settingsTermsRow"
                    tappable: true
                    onTapped: page.router.push("/terms-of-service")
                    leading: SettingsIcon { name: Icons.description }
                    title: SettingsRowTitle { text: L10n.t("settingsTerms") }
                    trailing: SettingsChevron {}
                }
                PalvenorListTile {
                    objectName: "settingsPrivacyRow"
                    tappable: true
                    onTapped: page.router.push("/privacy-policy")
                    leading: SettingsIcon { name: Icons.privacyTip }
                    title: SettingsRowTitle { text: L10n.t("settingsPrivacy") }
                    trailing: SettingsChevron {}
                }
                PalvenorListTile {
                    objectName: "settingsAboutRow"
                    tappable: true
                    onTapped: page.router.push("/about")
                    leading: SettingsIcon { name: Icons.infoOutline }
                    title: SettingsRowTitle { text: L10n.t("settingsAbout") }
                    trailing: SettingsChevron {}
                }
            }

            Item { width: 1; height: 28 }

            Item {
                id: logoutButton
                objectName: "settingsLogoutButton"
                width: parent.width
                height: 52

                Box {
                    anchors.fill: parent
                    radius: 16
                    color: Theme.withAlpha(Theme.brand.error, 0.12)
                    borderColor: Theme.withAlpha(Theme.brand.error, 0.5)
                    borderWidth: 1
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 16
                    color: Theme.brand.error
                    opacity: logoutArea.pressed ? 0.12 : 0
                }
                Row {
                    anchors.centerIn: parent
                    spacing: 8
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: Icons.logout
                        size: 20
                        color: Theme.brand.error
                    }
                    StyledText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: L10n.t("settingsLogout")
                        textStyle: Theme.text.button
                        color: Theme.brand.error
                    }
                }
                MouseArea {
                    id: logoutArea
                    objectName: "settingsLogoutArea"
                    anchors.fill: parent
                    onClicked: logoutDialog.open()
                }
            }

            Item { width: 1; height: 24 }

            StyledText {
                objectName: "settingsFooter"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: BrandInfo.appName + " v" + BrandInfo.version
                textFormat: Text.PlainText
                textStyle: Theme.pageText.footer
            }
        }
    }

    ProxyModeSheet {
        id: proxySheet
        setting: page.proxyMode
    }

    LanguageSheet {
        id: languageSheet
    }

    AppDialog {
        id: logoutDialog
        objectName: "settingsLogoutDialog"

        contentItem: Column {
            spacing: 24
            StyledText {
                objectName: "settingsLogoutQuestion"
                width: logoutDialog.availableWidth
                wrapMode: Text.WordWrap
                text: L10n.t("settingsLogoutQuestion")
                textStyle: logoutDialog.titleStyle
            }
            Row {
                anchors.right: parent.right
                spacing: 8
                SettingsDialogAction {
                    objectName: "settingsLogoutCancel"
                    text: L10n.t("settingsCancel")
                    textColor: Theme.brand.primary
                    onClicked: logoutDialog.close()
                }
                SettingsDialogAction {
                    objectName: "settingsLogoutConfirm"
                    text: L10n.t("settingsLogout")
                    textColor: Theme.brand.error
                    onClicked: page.signOut()
                }
            }
        }
    }
}
