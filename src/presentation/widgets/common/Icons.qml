pragma Singleton
import QtQuick

// The icon font, bundled with the app, and the code points of the icons the
// screens use. Show one with Icon { name: Icons.bolt }.
QtObject {
    readonly property FontLoader loader: FontLoader {
        source: "qrc:/Palvenor/fonts/MaterialIcons-Regular.ttf"
    }
    readonly property string family: loader.status === FontLoader.Ready ? loader.name : "Material Icons"

    readonly property string arrowBackIosNew: "\ue2ea"
    readonly property string arrowBack: "\ue5c4"
    readonly property string keyboardArrowDown: "\ue313"
    readonly property string expandMore: "\ue5cf"
    readonly property string translate: "\ue8e2"
    readonly property string check: "\ue5ca"
    readonly property string qrCodeScanner: "\uf206"
    readonly property string email: "\ue0be"
    readonly property string mailOutline: "\ue0e1"
    readonly property string lockOutline: "\ue899"
    readonly property string lock: "\ue897"
    readonly property string visibility: "\ue8f4"
    readonly property string visibilityOff: "\ue8f5"
    readonly property string verified: "\uef76"
    readonly property string cardGiftcard: "\ue8f6"
    readonly property string dns: "\ue875"
    readonly property string speed: "\ue9e4"
    readonly property string refresh: "\ue5d5"
    readonly property string star: "\ue838"
    readonly property string starBorder: "\ue83a"
    readonly property string arrowUpward: "\ue5d8"
    readonly property string arrowDownward: "\ue5db"
    readonly property string chevronRight: "\ue5cc"
    readonly property string bolt: "\uea0b"
    readonly property string flashOn: "\ue3e7"
    readonly property string shield: "\ue9e0"
    readonly property string verifiedUser: "\ue8e8"
    readonly property string gppGood: "\uf013"
    readonly property string publicGlobe: "\ue80b"
    readonly property string language: "\ue894"
    readonly property string cardMembership: "\ue8f7"
    readonly property string settings: "\ue8b8"
    readonly property string errorOutline: "\ue001"
    readonly property string info: "\ue88e"
    readonly property string close: "\ue5cd"
    readonly property string home: "\ue88a"

    // Settings, about and licence screens.
    readonly property string expandLess: "\ue5ce"
    readonly property string powerSettingsNew: "\ue8ac"
    readonly property string darkMode: "\ue51c"
    readonly property string notifications: "\ue7f4"
    readonly property string chatBubbleOutline: "\ue0cb"
    readonly property string description: "\ue873"
    readonly property string privacyTip: "\uf0dc"
    readonly property string infoOutline: "\ue88f"
    readonly property string logout: "\ue9ba"
    readonly property string openInNew: "\ue89e"
    readonly property string send: "\ue163"
    readonly property string article: "\uef42"
    readonly property string code: "\ue86f"
    readonly property string devices: "\ue1b1"
    readonly property string security: "\ue32a"
    readonly property string mail: "\ue158"

    // The Zentar server list.
    readonly property string moneyOff: "\ue25c"
    readonly property string error: "\ue000"
    readonly property string gridView: "\ue9b0"
    readonly property string search: "\ue8b6"
    readonly property string cancel: "\ue5c9"
}
