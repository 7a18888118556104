import QtQuick
import QtQuick.Controls.Basic
import Palvenor

// Delegates here read the enclosing item by its id. Qt 6.4's qmllint cannot
// check that (it needs `pragma ComponentBehavior: Bound`, from Qt 6.5), so
// its unqualified-access check is off in this file.
// qmllint disable unqualified

// The server list: the node holder's nodes in its order, with selection,
// favourites, a probe of all nodes and reloading. Tapping another node while
// connected reconnects through it.
RoutedPage {
    id: page
    objectName: "palvenorNodesPage"

    // Reads nodeHolder and vpnHolder, navigates by router (RoutedPage).

    readonly property int nodeKind: nodeHolder ? nodeHolder.kind : NodeBloc.Initial
    readonly property bool loaded: nodeKind === NodeBloc.Loaded
    readonly property bool pinging: loaded && nodeHolder.isPinging
    // The holder's rows; they change in place, so the list keeps its delegates
    // and its scroll position.
    readonly property int rowCount: loaded ? nodeHolder.servers.count : 0

    function onRowTapped(server: nodeItem) {
        nodeHolder.select(server)
        if (vpnHolder && PalvenorNodesLogic.reconnectsOnTap(vpnHolder.status, vpnHolder.server, server))
            vpnHolder.connectTo(server)
    }

    function onStarTapped(server: nodeItem) {
        if (PalvenorNodesLogic.starToggles(server))
            nodeHolder.toggleFavorite(server.id)
    }

    PalvenorOGBackground {
        anchors.fill: parent
    }

    // Top bar: the title, the probe action and the refresh action.
    Item {
        id: topBar
        objectName: "nodesTopBar"
        width: parent.width
        height: 56

        StyledText {
            objectName: "nodesTitle"
            anchors.left: parent.left
            anchors.leftMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            text: L10n.t("nodesTitle")
            textFormat: Text.PlainText
            textStyle: Theme.ogText.pageTitle
        }

        Row {
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0

            Item {
                id: probeAction
                objectName: "nodesProbe"
                width: 44
                height: 44
                Spinner {
                    objectName: "nodesProbeSpinner"
                    anchors.centerIn: parent
                    width: 20
                    height: 20
                    color: Theme.brand.primary
                    visible: page.pinging
                }
                Icon {
                    objectName: "nodesProbeIcon"
                    anchors.centerIn: parent
                    visible: !page.pinging
                    name: Icons.speed
                    size: 24
                    color: Theme.brand.primary
                }
                MouseArea {
                    id: probeArea
                    objectName: "nodesProbeArea"
                    anchors.fill: parent
                    hoverEnabled: true
                    enabled: !page.pinging
                    onClicked: if (page.nodeHolder) page.nodeHolder.pingAll()
                }
                // Left of the button, level with it: it covers nothing of
                // the list it explains.
                ToolTip {
                    id: probeTip
                    objectName: "nodesProbeTip"
                    parent: probeAction
                    visible: probeArea.containsMouse
                    delay: 500
                    text: L10n.t("nodesTestAll")
                    x: -width - 4
                    y: (probeAction.height - height) / 2
                    margins: 4
                }
            }
            Item {
                objectName: "nodesRefresh"
                width: 44
                height: 44
                Icon {
                    anchors.centerIn: parent
                    name: Icons.refresh
                    size: 24
                    color: Theme.og.textSecondary
                }
                MouseArea {
                    objectName: "nodesRefreshArea"
                    anchors.fill: parent
                    onClicked: if (page.nodeHolder) page.nodeHolder.refresh()
                }
            }
        }
    }

    Item {
        id: body
        anchors.top: topBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        Spinner {
            objectName: "nodesLoading"
            anchors.centerIn: parent
            width: 36
            height: 36
            strokeWidth: 3
            color: Theme.brand.primary
            visible: page.nodeKind === NodeBloc.Loading
        }

        Column {
            objectName: "nodesError"
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 360)
            spacing: 16
            visible: page.nodeKind === NodeBloc.Error
            StyledText {
                objectName: "nodesErrorText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: page.nodeKind === NodeBloc.Error ? L10n.error(page.nodeHolder.message) : ""
                textStyle: Theme.ogText.label
            }
            PalvenorOGButton {
                objectName: "nodesRetry"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 160
                height: 44
                label: L10n.t("nodesRetry")
                onClicked: page.nodeHolder.load()
            }
        }

        StyledText {
            objectName: "nodesEmpty"
            anchors.centerIn: parent
            visible: page.loaded && page.rowCount === 0
            text: L10n.t("nodesEmpty")
            textFormat: Text.PlainText
            textStyle: Theme.ogText.label
        }

        PageListView {
            id: list
            objectName: "nodesList"
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            visible: page.loaded && page.rowCount > 0
            model: page.nodeHolder ? page.nodeHolder.servers : null
            spacing: 10
            topMargin: 4
            bottomMargin: 16
            boundsBehavior: Flickable.DragOverBounds
            // Rows that scroll out are kept and filled with the rows that
            // scroll in, instead of being made anew (a row keeps no state of
            // its own).
            reuseItems: true

            delegate: PalvenorNodeRow {
                required property int index
                required property nodeItem node
                required selected
                objectName: "nodeRow" + index
                width: list.width
                server: node
                onTapped: page.onRowTapped(node)
                onStarTapped: page.onStarTapped(node)
            }
        }

        // The list reloads when pulled down; the indicator does not wait.
        PullToRefresh {
            objectName: "nodesPullToRefresh"
            target: list
            onRefresh: if (page.nodeHolder) page.nodeHolder.refresh()
        }
    }
}
