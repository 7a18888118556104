import QtQuick
import Palvenor

// qmllint disable unqualified

// The Zentar account screen's proxy-mode choice: rule, global and direct,
// the stored mode marked. A tap on any option (the current one too) stores
// the mode through the setting and closes the sheet.
ZentarSheet {
    id: sheet
    objectName: "zentarProxyModeSheet"

    property alias setting: choice.setting

    heading: L10n.t("zentarAccountProxyMode")

    onAboutToShow: choice.capture()
    onChosen: (mode) => choice.apply(mode)

    // The label key and icon of each mode, in the order of choice.modes.
    readonly property var _labelKeys: ["zentarAccountProxyRule", "zentarAccountProxyGlobal", "zentarAccountProxyDirect"]
    readonly property var _icons: [ZentarIcons.branchingRoute, ZentarIcons.globe, ZentarIcons.forwardArrow]

    ProxyModeChoice {
        id: choice
    }

    Repeater {
        model: choice.modes

        ZentarSheetOption {
            id: option
            required property int modelData
            objectName: "zentarProxyOption_" + ["rule", "global", "direct"][modelData]
            current: modelData === choice.currentMode
            onTapped: sheet.choose(modelData)

            Row {
                spacing: 12
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: sheet._icons[option.modelData]
                    size: 18
                    color: option.current ? Theme.brand.primary : Theme.colors.textTertiary
                }
                StyledText {
                    objectName: "zentarProxyOptionLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: L10n.t(sheet._labelKeys[option.modelData])
                    textFormat: Text.PlainText
                    textStyle: ZentarKit.text.body
                    color: option.current ? Theme.brand.primary : Theme.colors.textPrimary
                    font.weight: option.current ? Font.DemiBold : Font.Medium
                }
            }
        }
    }
}
