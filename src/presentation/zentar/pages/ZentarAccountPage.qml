import QtQuick
import QtQuick.Controls.Basic
import Palvenor

// Delegates here read the enclosing item by its id. Qt 6.4's qmllint cannot
// check that (it needs `pragma ComponentBehavior: Bound`, from Qt 6.5), so
// its unqualified-access check is off in this file.
// qmllint disable unqualified

// The Zentar account screen: the signed-in user's e-mail, plan and expiry,
// the traffic used, three quick toggles, the proxy mode and the kill switch,
// links to the other screens, the language, the licences and sign-out.
//
// The proxy mode is the stored one the next connect uses. The kill switch
// shows off and cannot be turned on. Sign-out runs the app's sign-out
// routine: it disconnects first and waits a bounded time.
RoutedPage {
    id: page
    objectName: "zentarAccountPage"

    // Reads userHolder, themeHolder and localeHolder; the links go through
    // router (RoutedPage).

    // The stored proxy mode; made for this page and read at once.
    property ProxyModeSetting proxyMode: HolderFactory.proxyModeSetting(page)

    // The screen's own values; they start again whenever the screen is made.
    property bool autoConnect: false
    property bool notifyEnabled: true
    readonly property bool killSwitch: false

    readonly property int userKind: userHolder ? userHolder.kind : UserBloc.Initial
    readonly property bool darkMode: themeHolder !== null && themeHolder.themeMode === ThemeBloc.Dark
    readonly property string emailLine: face.hasEmail ? face.email : L10n.t("zentarAccountNoData")

    function proxyModeLabel(mode: int): string {
        if (mode === ProxyModeSetting.Global)
            return L10n.t("zentarAccountProxyGlobal")
        if (mode === ProxyModeSetting.Direct)
            return L10n.t("zentarAccountProxyDirect")
        return L10n.t("zentarAccountProxyRule")
    }

    // Dark when the tile was off (the system mode shows off), light when on.
    function toggleDark() {
        if (themeHolder)
            themeHolder.changeTheme(darkMode ? ThemeBloc.Light : ThemeBloc.Dark)
    }

    function showProxyModeSheet() {
        proxySheet.open()
    }

    function showLanguageSheet() {
        languageSheet.open()
    }

    function showLogoutDialog() {
        logoutDialog.open()
    }

    property bool licencesShown: false

    function showLicenses() {
        licencesShown = true
    }

    function signOut() {
        const routine = HolderFactory.signOut()
        if (routine)
            routine.start()
    }


    ZentarAccountFace {
        id: face
        userHolder: page.userHolder
    }

    ZentarScaffold {
        anchors.fill: parent

        Spinner {
            objectName: "zentarAccountLoading"
            anchors.centerIn: parent
            width: 28
            height: 28
            strokeWidth: 1.5
            color: Theme.brand.primary
            visible: page.userKind === UserBloc.Loading
        }

        StyledText {
            objectName: "zentarAccountNoData"
            anchors.centerIn: parent
            visible: page.userKind !== UserBloc.Loading && page.userKind !== UserBloc.Loaded
            text: L10n.t("zentarAccountNoData")
            textFormat: Text.PlainText
            textStyle: ZentarKit.text.body
            color: Theme.colors.textTertiary
        }

        PageFlickable {
            id: content
            objectName: "zentarAccountContent"
            anchors.fill: parent
            visible: page.userKind === UserBloc.Loaded
            contentWidth: width
            contentHeight: column.height
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: column
                x: 20
                width: content.width - 40

                Item { width: 1; height: 24 }

                // Header card.
                ZentarCard {
                    objectName: "zentarAccountHeader"
                    accentStripe: true

                    Item {
                        width: parent.width
                        height: Math.max(avatar.height, headerText.height)

                        Rectangle {
                            id: avatar
                            objectName: "zentarAccountAvatar"
                            width: 48
                            height: 48
                            radius: 6
                            antialiasing: true
                            color: Theme.brand.primary
                            StyledText {
                                objectName: "zentarAccountAvatarLetter"
                                anchors.centerIn: parent
                                text: face.avatarLetter(page.emailLine)
                                textFormat: Text.PlainText
                                textStyle: ZentarKit.text.avatarLetter
                            }
                        }
                        Column {
                            id: headerText
                            anchors.left: avatar.right
                            anchors.leftMargin: 12
                            anchors.right: parent.right
                            anchors.verticalCenter: avatar.verticalCenter
                            spacing: 4
                            StyledText {
                                objectName: "zentarAccountEmail"
                                width: parent.width
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                text: page.emailLine
                                textFormat: Text.PlainText
                                textStyle: ZentarKit.text.body
                                font.weight: Font.DemiBold
                            }
                            Row {
                                spacing: 8
                                ZentarStatusBadge {
                                    objectName: "zentarAccountPlanBadge"
                                    anchors.verticalCenter: parent.verticalCenter
                                    visible: face.showsBadge
                                    label: face.planName.toUpperCase()
                                    color: Theme.brand.primary
                                }
                                StyledText {
                                    objectName: "zentarAccountStatus"
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: face.activePlan
                                          ? L10n.t("zentarAccountExpires") + " " + face.expiryText
                                          : L10n.t("zentarAccountNoActiveSubscription")
                                    textFormat: Text.PlainText
                                    textStyle: ZentarKit.text.status
                                }
                            }
                        }
                    }
                }
                Item { width: 1; height: 24 }

                // Data usage, only with an active plan.
                Column {
                    objectName: "zentarAccountDataUsage"
                    width: parent.width
                    visible: face.showsDataUsage
                    ZentarSectionHeader { title: L10n.t("zentarAccountDataUsage") }
                    ZentarDataBar {
                        objectName: "zentarAccountDataBar"
                        fraction: face.fraction
                        usedText: face.usedText
                        totalText: face.totalText
                    }
                    Item { width: 1; height: 24 }
                }

                ZentarSectionHeader { title: L10n.t("zentarAccountQuickToggles") }
                // Three tiles of equal width, 8 apart (placed by hand: a Row
                // laid out while the width was still 0 keeps its first
                // places).
                Item {
                    id: toggles
                    width: parent.width
                    height: darkTile.height
                    readonly property real gap: 8
                    readonly property real tileWidth: Math.max(0, (width - 2 * gap) / 3)
                    ZentarToggleCard {
                        id: darkTile
                        objectName: "zentarAccountToggleDark"
                        width: toggles.tileWidth
                        icon: ZentarIcons.moon
                        label: L10n.t("zentarAccountToggleDark")
                        value: page.darkMode
                        onToggled: page.toggleDark()
                    }
                    ZentarToggleCard {
                        objectName: "zentarAccountToggleNotify"
                        x: toggles.tileWidth + toggles.gap
                        width: toggles.tileWidth
                        icon: ZentarIcons.bell
                        label: L10n.t("zentarAccountToggleNotify")
                        value: page.notifyEnabled
                        onToggled: newValue => page.notifyEnabled = newValue
                    }
                    ZentarToggleCard {
                        objectName: "zentarAccountToggleAutoConnect"
                        x: 2 * (toggles.tileWidth + toggles.gap)
                        width: toggles.tileWidth
                        icon: ZentarIcons.bolt
                        label: L10n.t("zentarAccountToggleAutoConnect")
                        value: page.autoConnect
                        onToggled: newValue => page.autoConnect = newValue
                    }
                }
                Item { width: 1; height: 24 }

                ZentarSectionHeader { title: L10n.t("zentarAccountSubscription") }
                ZentarListGroup {
                    ZentarListTile {
                        objectName: "zentarAccountPlans"
                        icon: ZentarIcons.shoppingBag
                        title: L10n.t("zentarAccountViewPlans")
                        tappable: true
                        onTapped: page.router.push("/plans")
                    }
                    ZentarListTile {
                        objectName: "zentarAccountOrders"
                        icon: ZentarIcons.receipt
                        title: L10n.t("zentarAccountOrderHistory")
                        tappable: true
                        onTapped: page.router.push("/orders")
                    }
                }
                Item { width: 1; height: 24 }

                ZentarSectionHeader { title: L10n.t("zentarAccountProxyMode") }
                ZentarListGroup {
                    ZentarListTile {
                        objectName: "zentarAccountProxyMode"
                        icon: ZentarIcons.route
                        title: L10n.t("zentarAccountProxyMode")
                        tappable: true
                        onTapped: page.showProxyModeSheet()
                        trailing: Row {
                            spacing: 4
                            StyledText {
                                objectName: "zentarAccountProxyModeValue"
                                anchors.verticalCenter: parent.verticalCenter
                                text: page.proxyModeLabel(page.proxyMode ? page.proxyMode.mode : ProxyModeSetting.Rule)
                                textFormat: Text.PlainText
                                textStyle: ZentarKit.text.trailingValue
                            }
                            Icon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: ZentarIcons.chevronRight
                                size: 16
                                color: Theme.withAlpha(Theme.colors.textTertiary, 0.5)
                            }
                        }
                    }
                    ZentarListTile {
                        objectName: "zentarAccountKillSwitch"
                        icon: ZentarIcons.shield
                        title: L10n.t("zentarAccountKillSwitch")
                        trailing: ZentarSwitch {
                            objectName: "zentarAccountKillSwitchSwitch"
                            value: page.killSwitch
                            enabled: false
                        }
                    }
                }
                Item { width: 1; height: 24 }

                ZentarSectionHeader { title: L10n.t("zentarAccountHelpSupport") }
                ZentarListGroup {
                    ZentarListTile {
                        objectName: "zentarAccountSupport"
                        icon: ZentarIcons.headset
                        title: L10n.t("zentarAccountContactSupport")
                        tappable: true
                        onTapped: page.router.push("/support?tab=tickets&action=new")
                    }
                    ZentarListTile {
                        objectName: "zentarAccountInvite"
                        icon: ZentarIcons.giftCard
                        title: L10n.t("zentarAccountInviteFriends")
                        tappable: true
                        onTapped: page.router.push("/invite")
                    }
                }
                Item { width: 1; height: 24 }

                ZentarSectionHeader { title: L10n.t("zentarAccountAbout") }
                ZentarListGroup {
                    ZentarListTile {
                        objectName: "zentarAccountLanguage"
                        icon: ZentarIcons.translate
                        title: L10n.t("zentarAccountLanguage")
                        tappable: true
                        onTapped: page.showLanguageSheet()
                        trailing: Row {
                            spacing: 4
                            Text {
                                objectName: "zentarAccountLanguageFlag"
                                anchors.verticalCenter: parent.verticalCenter
                                text: page.localeHolder ? page.localeHolder.currentSupportedLocale.flag : ""
                                textFormat: Text.PlainText
                                font.pixelSize: ZentarKit.text.flagSmall.size
                            }
                            Icon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: ZentarIcons.chevronRight
                                size: 16
                                color: Theme.withAlpha(Theme.colors.textTertiary, 0.5)
                            }
                        }
                    }
                    ZentarListTile {
                        objectName: "zentarAccountAboutRow"
                        icon: ZentarIcons.info
                        title: L10n.t("zentarAccountAbout")
                        tappable: true
                        onTapped: page.router.push("/about")
                    }
                    ZentarListTile {
                        objectName: "zentarAccountTerms"
                        icon: ZentarIcons.document
                        title: L10n.t("zentarAccountTermsOfService")
                        tappable: true
                        onTapped: page.router.push("/terms-of-service")
                    }
                    ZentarListTile {
                        objectName: "zentarAccountPrivacy"
                        icon: ZentarIcons.privacy
                        title: L10n.t("zentarAccountPrivacyPolicy")
                        tappable: true
                        onTapped: page.router.push("/privacy-policy")
                    }
                    ZentarListTile {
                        objectName: "zentarAccountLicenses"
                        icon: ZentarIcons.source
                        title: L10n.t("zentarAccountLicenses")
                        tappable: true
                        onTapped: page.showLicenses()
                    }
                }
                Item { width: 1; height: 48 }

                // Sign-out.
                Item {
                    width: parent.width
                    height: 44
                    Rectangle {
                        anchors.centerIn: parent
                        width: logoutText.implicitWidth + 32
                        height: parent.height
                        radius: 6
                        color: ZentarKit.errorRed
                        opacity: logoutArea.pressed ? 0.1 : 0
                    }
                    StyledText {
                        id: logoutText
                        objectName: "zentarAccountLogout"
                        anchors.centerIn: parent
                        text: L10n.t("zentarAccountLogout")
                        textFormat: Text.PlainText
                        textStyle: ZentarKit.text.body
                        color: ZentarKit.errorRed
                    }
                    MouseArea {
                        id: logoutArea
                        objectName: "zentarAccountLogoutArea"
                        anchors.centerIn: parent
                        width: logoutText.implicitWidth + 32
                        height: parent.height
                        onClicked: page.showLogoutDialog()
                    }
                }
                Item { width: 1; height: 16 }
                StyledText {
                    objectName: "zentarAccountFooter"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: BrandInfo.appName + " v" + BrandInfo.version
                    textFormat: Text.PlainText
                    textStyle: ZentarKit.text.footer
                }
                Item { width: 1; height: 32 }
            }
        }
    }

    ZentarProxyModeSheet {
        id: proxySheet
        setting: page.proxyMode
    }
    ZentarLanguageSheet {
        id: languageSheet
        localeHolder: page.localeHolder
    }
    ZentarLogoutDialog {
        id: logoutDialog
        onConfirmed: page.signOut()
    }

    // The licence list, laid over the screen.
    Loader {
        objectName: "zentarAccountLicencePage"
        anchors.fill: parent
        active: page.licencesShown
        sourceComponent: LicencePage {
            appIcon: Component {
                Item {
                    width: 48
                    height: 56
                    ZentarLogo {
                        y: 8
                        width: 48
                        height: 48
                        radius: 6
                        iconSize: 24
                    }
                }
            }
            onCloseRequested: page.licencesShown = false
        }
    }
}
