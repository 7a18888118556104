import QtQuick
import Palvenor

// Delegates here read the enclosing item by its id. Qt 6.4's qmllint cannot
// check that (it needs `pragma ComponentBehavior: Bound`, from Qt 6.5), so
// its unqualified-access check is off in this file.
// qmllint disable unqualified

// Home: the connect button, the connection status, the selected node and,
// while connected, the connection time and the two speeds. Reads the user
// holder (plan test), the node holder (selected node) and the connection
// holder (status and traffic).
RoutedPage {
    id: page
    objectName: "palvenorHomePage"

    // Reads userHolder, nodeHolder and vpnHolder, navigates by router
    // (RoutedPage).

    readonly property int vpnStatus: vpnHolder ? vpnHolder.status : VpnBloc.Disconnected
    readonly property bool connected: vpnStatus === VpnBloc.Connected
    // An invalid item unless the list is loaded with a node selected.
    readonly property nodeItem selectedServer: nodeHolder ? nodeHolder.selectedServer : PalvenorNodesLogic.noNode()
    readonly property bool hasNode: selectedServer.valid
    readonly property bool compact: PalvenorHomeLogic.compact(height)
    readonly property real diameter: compact ? 120 : 160
    readonly property real gapSmall: compact ? 12 : 16
    readonly property real gapLarge: compact ? 16 : 24
    // Room above and below the content and around the connect button: in
    // the compact layout everything down to the speed cards' labels fits
    // above the tab bar at the window's minimum height.
    readonly property real edge: compact ? 8 : gapLarge
    readonly property real buttonGap: compact ? gapSmall : gapLarge + 8

    readonly property color green: Theme.brand.success
    readonly property color yellow: Theme.brand.warning
    readonly property color grey: Theme.og.textMuted
    readonly property var textStyles: Theme.homeText(compact)

    // The connect button's tap: plans, disconnect, a snack bar or connect.
    function onConnectTapped() {
        const plan = userHolder !== null && userHolder.hasActivePlan()
        const action = PalvenorHomeLogic.tapAction(plan, vpnStatus, selectedServer)
        if (action === PalvenorHomeLogic.OpenPlans)
            router.push("/plans")
        else if (action === PalvenorHomeLogic.Disconnect)
            vpnHolder.disconnectVpn()
        else if (action === PalvenorHomeLogic.AskForNode)
            Snacks.showError(L10n.t("homeSelectServerFirst"))
        else if (vpnHolder)
            vpnHolder.connectTo(selectedServer)
    }


    PalvenorOGBackground {
        anchors.fill: parent
    }

    Row {
        id: header
        objectName: "homeHeader"
        anchors.horizontalCenter: parent.horizontalCenter
        y: page.compact ? 8 : 20
        height: 32
        spacing: 10

        Box {
            width: 32
            height: 32
            radius: 16
            hasGradient: true
            gradientStart: Theme.brand.primaryGradientStart
            gradientEnd: Theme.brand.primaryGradientEnd
            Icon {
                anchors.centerIn: parent
                name: Icons.shield
                size: 18
                color: Theme.brand.onPrimary
            }
        }
        StyledText {
            objectName: "homeTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: PalvenorHomeLogic.brandTitle()
            textFormat: Text.PlainText
            textStyle: Theme.ogText.headerTitle
        }
    }

    PageFlickable {
        id: flick
        objectName: "homeContent"
        anchors.top: header.bottom
        anchors.topMargin: page.compact ? 8 : page.gapSmall
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: Math.max(height, content.implicitHeight + 2 * page.edge)
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content
            width: Math.min(flick.width - 48, 420)
            x: (flick.width - width) / 2
            y: Math.max(page.edge, (flick.contentHeight - implicitHeight) / 2)
            spacing: 0

            // Status.
            Row {
                objectName: "homeStatusRow"
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                Item {
                    width: 8
                    height: 8
                    anchors.verticalCenter: parent.verticalCenter
                    // The soft glow of the connected mark.
                    Rectangle {
                        anchors.centerIn: parent
                        width: 16
                        height: 16
                        radius: 8
                        visible: page.connected
                        color: Theme.withAlpha(page.green, 0.25)
                    }
                    Rectangle {
                        objectName: "homeStatusDot"
                        anchors.fill: parent
                        radius: 4
                        color: page.connected ? page.green
                                              : page.vpnStatus === VpnBloc.Connecting ? page.yellow : page.grey
                    }
                }
                StyledText {
                    objectName: "homeStatusText"
                    text: L10n.t(PalvenorHomeLogic.statusKey(page.vpnStatus))
                    textFormat: Text.PlainText
                    textStyle: page.textStyles.status
                    color: page.connected ? page.green : page.textStyles.status.color
                }
            }

            Item { width: 1; height: page.buttonGap }

            PalvenorConnectButton {
                id: connectButton
                anchors.horizontalCenter: parent.horizontalCenter
                diameter: page.diameter
                status: page.vpnStatus
                label: {
                    const key = PalvenorHomeLogic.buttonLabel(page.vpnStatus)
                    return key === "..." ? key : L10n.t(key)
                }
                onTapped: page.onConnectTapped()
            }

            Item { width: 1; height: page.buttonGap }

            StyledText {
                objectName: "homeConnectionTime"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: page.connected
                text: PalvenorHomeLogic.connectionTime(page.vpnHolder ? page.vpnHolder.connectionTime : 0)
                textFormat: Text.PlainText
                textStyle: page.textStyles.time
            }

            Item { width: 1; height: page.connected ? page.gapSmall : 0 }

            // The selected node; a tap opens the node list.
            Item {
                id: serverCard
                objectName: "homeServerCard"
                width: parent.width
                height: serverFace.implicitHeight

                PalvenorOGCard {
                    id: serverFace
                    anchors.fill: parent
                    implicitHeight: serverRow.implicitHeight + topPadding + bottomPadding
                    padding: page.compact ? 12 : 16

                    Row {
                        id: serverRow
                        width: parent.width
                        spacing: 12
                        Icon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: Icons.dns
                            size: page.compact ? 20 : 24
                            color: Theme.brand.primary
                        }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            width: serverRow.width - 2 * 12 - (page.compact ? 20 : 24) - 20
                            spacing: 2
                            StyledText {
                                objectName: "homeServerName"
                                width: parent.width
                                elide: Text.ElideRight
                                textFormat: Text.PlainText
                                text: page.hasNode ? PalvenorNodesLogic.title(page.selectedServer)
                                                   : L10n.t("homeSelectNode")
                                textStyle: page.textStyles.serverName
                            }
                            StyledText {
                                objectName: "homeServerLatency"
                                visible: text !== ""
                                textFormat: Text.PlainText
                                text: page.hasNode ? PalvenorHomeLogic.latencyText(page.selectedServer) : ""
                                textStyle: page.textStyles.latency
                                color: PalvenorHomeLogic.latencyColor(page.selectedServer)
                            }
                        }
                        Icon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: Icons.chevronRight
                            size: 20
                            color: Theme.og.textMuted
                        }
                    }
                }
                MouseArea {
                    objectName: "homeServerCardArea"
                    anchors.fill: parent
                    onClicked: page.router.go("/main/nodes")
                }
            }

            // Upload and download while connected.
            Item {
                width: 1
                height: page.connected ? page.gapSmall : 0
            }
            Row {
                objectName: "homeTrafficCards"
                visible: page.connected
                width: parent.width
                spacing: 12

                Repeater {
                    model: [
                        { key: "homeUpload", icon: Icons.arrowUpward, tint: Theme.brand.primary, up: true },
                        { key: "homeDownload", icon: Icons.arrowDownward, tint: page.green, up: false }
                    ]
                    PalvenorOGCard {
                        id: trafficCard
                        required property var modelData
                        width: (parent.width - 12) / 2
                        implicitHeight: trafficColumn.implicitHeight + topPadding + bottomPadding
                        padding: page.compact ? 12 : 16

                        Column {
                            id: trafficColumn
                            width: parent.width
                            spacing: 4
                            // The arrow above the speed; beside it in the
                            // compact layout.
                            Grid {
                                anchors.horizontalCenter: parent.horizontalCenter
                                columns: page.compact ? 2 : 1
                                columnSpacing: 6
                                rowSpacing: 4
                                horizontalItemAlignment: Grid.AlignHCenter
                                verticalItemAlignment: Grid.AlignVCenter
                                Icon {
                                    name: trafficCard.modelData.icon
                                    size: page.compact ? 18 : 22
                                    color: trafficCard.modelData.tint
                                }
                                StyledText {
                                    objectName: trafficCard.modelData.up ? "homeUploadSpeed" : "homeDownloadSpeed"
                                    textFormat: Text.PlainText
                                    text: PalvenorHomeLogic.speed(!page.vpnHolder ? 0
                                          : trafficCard.modelData.up ? page.vpnHolder.uploadSpeed : page.vpnHolder.downloadSpeed)
                                    textStyle: page.textStyles.speed
                                }
                            }
                            StyledText {
                                objectName: trafficCard.modelData.up ? "homeUploadLabel" : "homeDownloadLabel"
                                anchors.horizontalCenter: parent.horizontalCenter
                                textFormat: Text.PlainText
                                text: L10n.t(trafficCard.modelData.key)
                                textStyle: page.textStyles.speedLabel
                            }
                        }
                    }
                }
            }
        }
    }
}
