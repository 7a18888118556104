import QtQuick
import QtQuick.Window
import Palvenor
import PalvenorTest
import "../qml"

// The tab shell with fake holders in one of a few scenes, for a look.
Window {
    id: window
    width: 400
    height: scene === "home-compact" || scene === "home-proxies-cleared" ? 480 : 760
    visible: true
    color: "black"

    property string scene: "home-disconnected"

    readonly property var sampleServers: [
        { id: 1, name: "Tokyo 01", type: "vless", rate: "1", latency: 42, is_favorite: true },
        { id: 2, name: "Frankfurt Premium", type: "trojan", rate: "1.5", latency: 128, is_favorite: false },
        { id: 3, name: "Paris", type: "vmess", latency: -1, is_favorite: false },
        { id: 4, name: "Singapore", type: "hysteria2", rate: "2", latency: 310, is_favorite: true },
        { id: 5, name: "New York", type: "shadowsocks", is_favorite: false },
        { id: 6, name: "Stockholm", type: "vless", rate: "0.5", latency: 87, is_favorite: false }
    ]

    FakeUserBloc {
        id: user
        Component.onCompleted: setState("UserLoaded", { subscribeInfo: { plan_id: 1, expired_at: 4102444800 } })
    }
    FakeNodeBloc {
        id: nodes
        Component.onCompleted: setState("NodeLoaded", {
            servers: window.sampleServers,
            selectedServer: window.sampleServers[window.scene === "home-timeout" ? 2 : 1],
            isPinging: window.scene === "nodes-probing"
        })
    }
    FakeVpnBloc {
        id: vpn
        Component.onCompleted: setState("VpnState", {
            status: window.scene === "home-connected" || window.scene === "home-compact" || window.scene === "nodes"
                    ? VpnBloc.Connected : window.scene === "home-connecting" ? VpnBloc.Connecting : VpnBloc.Disconnected,
            server: window.sampleServers[1],
            connectionTime: 3725,
            uploadSpeed: 184320,
            downloadSpeed: 3565158
        })
    }

    PalvenorMainPage {
        anchors.fill: parent
        routerPage: AppRouter.currentPage
        userHolder: user
        nodeHolder: nodes
        vpnHolder: vpn
    }

    SnackHost {
        anchors.fill: parent
    }

    // The longest failure text a connection shows, in its snack bar; and
    // the news that those settings were cleared later, at the smallest size.
    Component.onCompleted: {
        if (scene === "home-proxies-left")
            vpn.setState("VpnState", { status: VpnBloc.Disconnected, error: "errorProxySettingsNotCleared" })
        if (scene === "home-proxies-cleared")
            Snacks.showSuccess(L10n.t("vpnProxySettingsCleared"))
    }
}
