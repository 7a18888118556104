import QtQuick
import QtQuick.Controls.Basic
import Palvenor

// Delegates here read the enclosing items by their ids. Qt 6.4's qmllint
// cannot check that (it needs `pragma ComponentBehavior: Bound`, from Qt
// 6.5), so its unqualified-access check is off in this file.
// qmllint disable unqualified

// The Zentar server list: the node holder's nodes grouped by continent and
// country, with search, filter chips, a count line, collapsible continents,
// a side index, probing and refreshing. A row selects its node and, while
// connected through another node, moves the connection to it. Everything
// the list decides is in ZentarServerList; this file binds and draws.
RoutedPage {
    id: page
    objectName: "zentarNodesPage"

    // Reads nodeHolder, vpnHolder and userHolder, navigates by router
    // (RoutedPage).

    readonly property ZentarServerList servers: serverList
    readonly property int body: serverList.body

    ZentarServerList {
        id: serverList
        nodeHolder: page.nodeHolder
        vpnHolder: page.vpnHolder
        userHolder: page.userHolder
    }

    // One snack bar per new error of the node holder while the page shows.
    Connections {
        target: serverList
        function onNodeErrorArrived(message: string) {
            if (page.routerPage === null || page.active)
                Snacks.show(L10n.error(message), ZentarKit.errorRed, Theme.brand.onPrimary, 0)
        }
    }

    // Scrolls the list so that row `row` (a continent's header) stands at the
    // top, once the rows it opened are laid out.
    function scrollToRow(row: int) {
        if (row < 0)
            return
        list.forceLayout()
        const from = list.contentY
        list.positionViewAtIndex(row, ListView.Beginning)
        const to = list.contentY
        list.contentY = from
        scroll.headerRow = row
        scroll.from = from
        scroll.to = to
        scroll.restart()
    }

    // No app bar and no bottom bar: the list's header is its first item.
    ZentarScaffold {
        id: scaffold
        anchors.fill: parent

        Spinner {
            objectName: "zentarServersLoading"
            anchors.centerIn: parent
            width: 28
            height: 28
            strokeWidth: 1.5
            color: Theme.brand.primary
            visible: page.body === ZentarServerList.Loading
        }

        // No active plan.
        Column {
            objectName: "zentarServersNoPlan"
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 360)
            spacing: 12
            visible: page.body === ZentarServerList.NoPlan
            Icon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: Icons.moneyOff
                size: 48
                color: Theme.withAlpha(Theme.colors.textTertiary, 0.5)
            }
            StyledText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: L10n.t("zentarServersNoPlanTitle")
                textFormat: Text.PlainText
                textStyle: ZentarKit.servers.messageTitle
            }
            StyledText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: L10n.t("zentarServersNoPlanText")
                textFormat: Text.PlainText
                textStyle: ZentarKit.servers.messageText
            }
            Item { width: 1; height: 12 }
            ZentarPrimaryButton {
                objectName: "zentarServersViewPlans"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 200
                height: 52
                label: L10n.t("zentarServersViewPlans").toUpperCase()
                onTapped: page.router.push("/plans")
            }
        }

        // The node holder's error.
        Column {
            objectName: "zentarServersError"
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 360)
            spacing: 16
            visible: page.body === ZentarServerList.Error
            Icon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: Icons.error
                size: 48
                color: Theme.withAlpha(ZentarKit.errorRed, 0.6)
            }
            StyledText {
                objectName: "zentarServersErrorText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: serverList.errorMessage !== "" ? L10n.error(serverList.errorMessage) : ""
                textFormat: Text.PlainText
                textStyle: ZentarKit.servers.errorText
            }
            ZentarSecondaryButton {
                objectName: "zentarServersRetry"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 160
                label: L10n.t("zentarServersRetry").toUpperCase()
                onTapped: serverList.refresh()
            }
        }

        PageListView {
            id: list
            objectName: "zentarServersList"
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            visible: page.body === ZentarServerList.Content || page.body === ZentarServerList.Empty
            model: serverList.rows
            reuseItems: true
            boundsBehavior: Flickable.StopAtBounds
            cacheBuffer: 400

            NumberAnimation {
                id: scroll
                property int headerRow: -1
                target: list
                property: "contentY"
                duration: 300
                easing.type: Easing.OutCubic
                onFinished: list.positionViewAtIndex(scroll.headerRow, ListView.Beginning)
            }

            header: Column {
                id: header
                objectName: "zentarServersHeader"
                width: list.width
                spacing: 0

                Item {
                    width: parent.width
                    height: 60
                    StyledText {
                        objectName: "zentarServersTitle"
                        anchors.left: parent.left
                        anchors.leftMargin: 4
                        anchors.verticalCenter: parent.verticalCenter
                        text: L10n.t("zentarServersTitle").toUpperCase()
                        textFormat: Text.PlainText
                        textStyle: ZentarKit.servers.title
                    }
                    Row {
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4
                        ZentarActionIcon {
                            objectName: "zentarServersPingAll"
                            icon: Icons.speed
                            busy: serverList.isPinging
                            onTapped: serverList.pingAll()
                        }
                        ZentarActionIcon {
                            objectName: "zentarServersRefresh"
                            icon: Icons.refresh
                            onTapped: serverList.refresh()
                        }
                    }
                }
                Column {
                    width: parent.width
                    spacing: 12
                    visible: page.body === ZentarServerList.Content
                    ZentarSearchField {
                        objectName: "zentarServersSearch"
                        width: parent.width
                        hint: L10n.t("zentarServersSearchHint")
                        text: serverList.search
                        onEdited: text => serverList.search = text
                    }
                    ZentarFilterRow {
                        objectName: "zentarServersChip"
                        selectedIndex: serverList.filter
                        labels: [L10n.t("zentarServersFilterAll"), L10n.t("zentarServersFilterFavorites"), "< 100ms"]
                        onChipTapped: index => serverList.filter = index
                    }
                    StyledText {
                        objectName: "zentarServersCount"
                        leftPadding: 4
                        text: serverList.countText
                        textFormat: Text.PlainText
                        textStyle: ZentarKit.servers.countLine
                    }
                    Item { width: 1; height: 2 }
                }
            }

            footer: Item {
                width: list.width
                // The empty view fills what the header leaves; 68 units follow.
                readonly property bool showsEmpty: page.body === ZentarServerList.Empty || serverList.serverCount === 0
                height: (showsEmpty ? Math.max(160, list.height - (list.headerItem ? list.headerItem.height : 0) - 68) : 0) + 68
                Column {
                    objectName: "zentarServersEmpty"
                    visible: parent.showsEmpty
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: Math.max(0, (parent.height - 68 - height) / 2)
                    spacing: 12
                    Icon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: Icons.dns
                        size: 48
                        color: Theme.withAlpha(Theme.colors.textTertiary, 0.5)
                    }
                    StyledText {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: L10n.t("zentarServersEmpty")
                        textFormat: Text.PlainText
                        textStyle: ZentarKit.servers.emptyText
                    }
                }
            }

            // One delegate for the three kinds of row; the drawing of each kind
            // is loaded by the row's kind and binds to the row's roles.
            delegate: Item {
                id: rowItem
                required property int index
                required property int kind
                required property string key
                required property string title
                required property string icon
                required property int count
                required property bool expanded
                required property int look
                required property bool favorite
                required property string typeText
                required property bool latencySeparator
                required property string latencyText
                required property int latencyTone
                required property string rateText
                required property int litBars
                required property int barTone
                required property bool lastInCountry
                readonly property bool connectedMark: kind === ZentarServerRows.ServerRow && look === ZentarServerRows.Connected
                readonly property bool selectedMark: kind === ZentarServerRows.ServerRow && look === ZentarServerRows.Selected
                objectName: "row:" + key
                width: list.width
                height: view.implicitHeight

                Loader {
                    id: view
                    width: parent.width
                    sourceComponent: rowItem.kind === ZentarServerRows.ContinentRow ? continentView
                                   : rowItem.kind === ZentarServerRows.CountryRow ? countryView : serverView
                }
                Component {
                    id: continentView
                    ZentarContinentHeader {
                        title: rowItem.title
                        icon: rowItem.icon
                        count: rowItem.count
                        expanded: rowItem.expanded
                        onTapped: serverList.toggleContinent(rowItem.index)
                    }
                }
                Component {
                    id: countryView
                    ZentarCountryLine {
                        title: rowItem.title
                        flag: rowItem.icon
                        count: rowItem.count
                    }
                }
                Component {
                    id: serverView
                    ZentarServerRow {
                        title: rowItem.title
                        look: rowItem.look
                        favorite: rowItem.favorite
                        typeText: rowItem.typeText
                        latencySeparator: rowItem.latencySeparator
                        latencyText: rowItem.latencyText
                        latencyColor: serverList.toneColor(rowItem.latencyTone, Theme.brand.primary, ZentarKit.servers.unlitBar)
                        rateText: rowItem.rateText
                        litBars: rowItem.litBars
                        barColor: serverList.toneColor(rowItem.barTone, Theme.brand.primary, ZentarKit.servers.unlitBar)
                        lastInCountry: rowItem.lastInCountry
                        onTapped: serverList.tapRow(rowItem.index)
                        onStarTapped: serverList.tapStar(rowItem.index)
                    }
                }
            }
        }

        ZentarContinentIndexBar {
            objectName: "zentarServersIndexBar"
            anchors.right: parent.right
            anchors.rightMargin: 2
            anchors.verticalCenter: list.verticalCenter
            visible: page.body === ZentarServerList.Content && serverList.showsIndexBar
            labels: serverList.indexLabels
            onLabelTapped: index => page.scrollToRow(serverList.openFromIndex(index))
        }
    }
}
