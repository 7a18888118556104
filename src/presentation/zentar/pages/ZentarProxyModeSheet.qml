import QtQuick
import Palvenor

// qmllint disable unqualified

// The proxy-mode choice: rule, global and direct, the current one marked.
// A tap on any option (the current one too) sets the mode and closes the
// sheet.
ZentarSheet {
    id: sheet
    objectName: "zentarProxyModeSheet"

    property ZentarProxyMode proxyMode: null

    heading: L10n.t("zentarAccountProxyMode")

    function choose(mode: string) {
        if (proxyMode)
            proxyMode.mode = mode
        close()
    }

    Repeater {
        model: [
            { value: "rule", key: "zentarAccountProxyRule", icon: ZentarIcons.branchingRoute },
            { value: "global", key: "zentarAccountProxyGlobal", icon: ZentarIcons.globe },
            { value: "direct", key: "zentarAccountProxyDirect", icon: ZentarIcons.forwardArrow }
        ]

        ZentarSheetOption {
            id: option
            required property var modelData
            objectName: "zentarProxyOption_" + modelData.value
            current: sheet.proxyMode !== null && sheet.proxyMode.mode === modelData.value
            onTapped: sheet.choose(modelData.value)

            Row {
                spacing: 12
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: option.modelData.icon
                    size: 18
                    color: option.current ? Theme.brand.primary : Theme.colors.textTertiary
                }
                StyledText {
                    objectName: "zentarProxyOptionLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: L10n.t(option.modelData.key)
                    textFormat: Text.PlainText
                    textStyle: ZentarKit.text.body
                    color: option.current ? Theme.brand.primary : Theme.colors.textPrimary
                    font.weight: option.current ? Font.DemiBold : Font.Medium
                }
            }
        }
    }
}
