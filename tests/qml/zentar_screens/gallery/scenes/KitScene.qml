import QtQuick
import Palvenor

// The Zentar view kit: every view, in its plain looks ("views") or its other
// states ("states").
ZentarScaffold {
    id: scene
    property string variant: "views"
    readonly property bool states: variant === "states"

    appBar: ZentarAppBar {
        title: "Zentar kit"
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.height + 40
        Column {
            id: column
            x: 20
            y: 8
            width: parent.width - 40
            spacing: 16

            ZentarCard {
                accentStripe: true
                Row {
                    spacing: 12
                    ZentarStatusBadge { label: "PRO" }
                    ZentarStatusBadge { label: "2X"; color: ZentarKit.warningYellow }
                    ZentarStatusBadge { label: "TIMEOUT"; color: ZentarKit.errorRed }
                    ZentarStatusBadge { label: "ONLINE"; color: ZentarKit.successGreen }
                }
            }

            ZentarSectionHeader { title: "Data Usage" }
            Column {
                width: parent.width
                spacing: 14
                Repeater {
                    model: scene.states ? [1.3, -0.2] : [0.95, 0.8, 0.5]
                    ZentarDataBar {
                        required property real modelData
                        fraction: modelData
                        usedText: Math.round(modelData * 100) + " %"
                        totalText: "100.0 GB"
                    }
                }
            }

            ZentarSectionHeader { title: "Quick Toggles" }
            Row {
                width: parent.width
                spacing: 8
                Repeater {
                    model: [
                        { icon: ZentarIcons.moon, label: "Dark" },
                        { icon: ZentarIcons.bell, label: "Notify" },
                        { icon: ZentarIcons.bolt, label: "Auto Connect" }
                    ]
                    ZentarToggleCard {
                        required property var modelData
                        required property int index
                        width: (parent.width - 16) / 3
                        icon: modelData.icon
                        label: modelData.label
                        value: scene.states ? index !== 1 : index === 0
                    }
                }
            }

            ZentarSectionHeader { title: "List group" }
            ZentarListGroup {
                ZentarListTile { icon: ZentarIcons.shoppingBag; title: "View Plans"; tappable: true }
                ZentarListTile {
                    icon: ZentarIcons.shield
                    title: "Kill Switch"
                    trailing: ZentarSwitch { value: scene.states }
                }
                ZentarListTile { icon: ZentarIcons.info; title: "No action" }
            }

            ZentarPrimaryButton {
                label: "CONNECT"
                loading: scene.states
            }
            ZentarPrimaryButton {
                width: 200
                label: "VIEW PLANS"
                tappable: !scene.states
            }
            ZentarSecondaryButton {
                label: "RETRY"
            }
        }
    }
}
