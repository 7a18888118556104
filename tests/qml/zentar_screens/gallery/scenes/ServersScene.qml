import QtQuick
import Palvenor
import PalvenorTest

// The Zentar server list with fake holders: "servers" (three continents
// open, a selected and a connected row), "probing", "search" (a search text
// with the favourites chip), "no-plan", "error", "empty" and "loading".
Item {
    id: window

    property string variant: "servers"
    readonly property string scene: variant

    readonly property var sampleServers: [
        { id: 1, name: "Tokyo 01", type: "vless", rate: "1", latency: 42, is_favorite: true },
        { id: 9, name: "Dallas", type: "vless", latency: 65, is_favorite: false },
        { id: 2, name: "Germany Frankfurt Premium Streaming Node", type: "trojan", rate: "2", latency: 150, is_favorite: false },
        { id: 3, name: "TOKYO-2", type: "vmess", latency: -1, is_favorite: false },
        { id: 4, name: "Stockholm", type: "hysteria2", rate: "1.0", latency: 310, is_favorite: true },
        { id: 5, name: "New York", type: "shadowsocks", latency: 90, is_favorite: false },
        { id: 6, name: "Россия Москва", type: "vless", latency: 250, is_favorite: false },
        { id: 7, name: "Narnia-01", rate: "2", is_favorite: false },
        { id: 8, name: "Sydney", type: "vless", latency: 120, is_favorite: false }
    ]

    FakeUserBloc {
        id: user
        Component.onCompleted: setState(window.scene === "no-plan" ? "UserInitial" : "UserLoaded",
                                        { subscribeInfo: { plan_id: 1, expired_at: 4102444800 } })
    }
    FakeNodeBloc {
        id: nodes
        Component.onCompleted: {
            if (window.scene === "error")
                setState("NodeError", { message: "errorUserNotFound" })
            else if (window.scene === "loading")
                setState("NodeLoading")
            else
                setState("NodeLoaded", {
                    servers: window.scene === "empty" ? [] : window.sampleServers,
                    selectedServer: window.sampleServers[0],
                    isPinging: window.scene === "probing"
                })
        }
    }
    FakeVpnBloc {
        id: vpn
        Component.onCompleted: setState("VpnState", { status: "connected", server: window.sampleServers[4] })
    }

    ZentarNodesPage {
        id: page
        anchors.fill: parent
        userHolder: user
        nodeHolder: nodes
        vpnHolder: vpn
    }

    // Once the holders show their states: open continents, or search.
    Timer {
        running: true
        interval: 50
        onTriggered: {
            if (window.scene === "servers" || window.scene === "probing") {
                // North America, Europe and Asia, bottom up.
                page.servers.toggleContinent(2)
                page.servers.toggleContinent(1)
                page.servers.toggleContinent(0)
            } else if (window.scene === "search") {
                page.servers.search = "o"
                page.servers.filter = 1
            }
        }
    }
}
