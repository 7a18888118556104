import QtQuick
import Palvenor

// Delegates here read the enclosing item by its id. Qt 6.4's qmllint cannot
// check that (it needs `pragma ComponentBehavior: Bound`, from Qt 6.5), so
// its unqualified-access check is off in this file.
// qmllint disable unqualified

// The settings screen's proxy-mode choice: rule, global and direct, the mode
// shown when the sheet opened marked. A tap on any option, the current one
// too, closes the sheet and stores the mode through the setting; the setting
// shows it once the write has finished.
ChoiceSheet {
    id: sheet
    objectName: "proxyModeSheet"

    property alias setting: choice.setting

    heading: L10n.t("settingsProxyMode")
    handleGap: 14
    headingGap: 16
    optionInset: 22
    optionSpacing: 10
    bottomGap: 28

    function openSheet() {
        choice.capture()
        open()
    }

    onChosen: (mode) => choice.apply(mode)

    ProxyModeChoice {
        id: choice
    }

    Repeater {
        model: choice.modes

        Item {
            id: option
            required property int modelData
            readonly property bool current: modelData === choice.currentMode
            objectName: "proxyModeOption_" + ["rule", "global", "direct"][modelData]
            width: parent.width
            height: Math.max(64, texts.implicitHeight + 24)

            Box {
                anchors.fill: parent
                radius: 14
                color: option.current ? Theme.brand.primaryWithOpacity(0.15) : Theme.colors.bgCardWithOpacity(0.5)
                borderColor: option.current ? Theme.brand.primaryWithOpacity(0.5) : Theme.colors.borderWithOpacity(0.5)
                borderWidth: 1
            }

            Column {
                id: texts
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.right: mark.left
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4

                Row {
                    spacing: 8
                    StyledText {
                        objectName: "proxyModeOptionTitle"
                        anchors.verticalCenter: parent.verticalCenter
                        text: L10n.t(ProxyModeLogic.labelKey(option.modelData))
                        textStyle: Theme.text.bodyMedium
                        font.weight: Font.Bold
                    }
                    Rectangle {
                        objectName: "proxyModeRecommended"
                        visible: option.modelData === ProxyModeSetting.Rule
                        anchors.verticalCenter: parent.verticalCenter
                        width: badge.implicitWidth + 12
                        height: badge.implicitHeight + 4
                        radius: height / 2
                        color: Theme.withAlpha(Theme.brand.success, 0.16)
                        StyledText {
                            id: badge
                            anchors.centerIn: parent
                            text: L10n.t("proxyModeRecommended")
                            textStyle: Theme.text.caption
                            color: Theme.brand.success
                        }
                    }
                }
                StyledText {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: L10n.t(ProxyModeLogic.subtitleKey(option.modelData))
                    textStyle: Theme.text.bodySmall
                }
            }

            Rectangle {
                id: mark
                objectName: "proxyModeCheck"
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                radius: 10
                color: option.current ? Theme.brand.primary : "transparent"
                border.width: option.current ? 0 : 2
                border.color: Theme.colors.borderWithOpacity(0.9)
                Icon {
                    anchors.centerIn: parent
                    visible: option.current
                    name: Icons.check
                    size: 14
                    color: Theme.brand.onPrimary
                }
            }

            MouseArea {
                objectName: "proxyModeOptionArea"
                anchors.fill: parent
                onClicked: sheet.choose(option.modelData)
            }
        }
    }
}
