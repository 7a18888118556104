import QtQuick
import Palvenor

// Delegates here read the enclosing item by its id. Qt 6.4's qmllint cannot
// check that (it needs `pragma ComponentBehavior: Bound`, from Qt 6.5), so
// its unqualified-access check is off in this file.
// qmllint disable unqualified

// The proxy-mode choice: rule, global and direct, the mode shown when the
// sheet opened marked. A tap on any option, the current one too, emits
// chosen(); the owner closes the sheet and stores the mode.
BottomSheet {
    id: sheet
    objectName: "proxyModeSheet"

    // The mode shown when the sheet opened.
    property string currentMode: "rule"
    signal chosen(string mode)

    function openAt(mode: string) {
        currentMode = mode
        open()
    }

    Item { width: 1; height: 14 }
    Rectangle {
        objectName: "proxyModeSheetHandle"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 40
        height: 4
        radius: 2
        color: Theme.colors.textTertiary
    }
    Item { width: 1; height: 18 }

    StyledText {
        objectName: "proxyModeSheetTitle"
        x: 22
        text: L10n.t("settingsProxyMode")
        textStyle: Theme.text.h3
    }
    Item { width: 1; height: 16 }

    Column {
        x: 22
        width: parent.width - 44
        spacing: 10

        Repeater {
            model: ProxyModeLogic.options()

            Item {
                id: option
                required property string modelData
                readonly property bool current: ProxyModeLogic.isCurrent(sheet.currentMode, modelData)
                objectName: "proxyModeOption_" + modelData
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
                            visible: option.modelData === "rule"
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
                    onClicked: sheet.chosen(option.modelData)
                }
            }
        }
    }
    Item { width: 1; height: 28 }
}
