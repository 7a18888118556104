import QtQuick
import QtTest
import Palvenor
import PalvenorTest

TestCase {
    id: testCase
    name: "PalvenorNodes"
    when: windowShown
    visible: true
    width: 400
    height: 720

    readonly property var sampleServers: [
        { id: 1, name: "Tokyo 01", type: "vless", rate: "1", latency: 42, is_favorite: true },
        { id: 2, name: "Oslo", type: "trojan", rate: "1.5", is_favorite: false },
        { id: 3, name: "Paris", type: "vmess", latency: -1, is_favorite: false },
        { name: "Nameless id", is_favorite: false }
    ]

    Component {
        id: nodesComponent
        PalvenorNodesPage {
            width: 400
            height: 720
        }
    }
    Component { id: nodeComponent; FakeNodeBloc {} }
    Component { id: vpnComponent; FakeVpnBloc {} }

    function initTestCase() {
        Localization.language = "en"
    }

    function makeNodes(kind, fields, vpnFields) {
        const nodes = createTemporaryObject(nodeComponent, testCase)
        const vpn = createTemporaryObject(vpnComponent, testCase)
        nodes.setState(kind, fields || {})
        vpn.setState("VpnState", vpnFields || { status: VpnBloc.Disconnected })
        const page = createTemporaryObject(nodesComponent, testCase, { nodeHolder: nodes, vpnHolder: vpn })
        verify(page !== null)
        return page
    }

    function loaded(servers, selected, extra) {
        return Object.assign({ servers: servers, selectedServer: selected === undefined ? servers[0] : selected,
                               isPinging: false }, extra || {})
    }

    function row(page, index) {
        const list = findChild(page, "nodesList")
        list.forceLayout()
        let found = null
        tryVerify(() => (found = findChild(list, "nodeRow" + index)) !== null)
        return found
    }

    function test_bodyByState_data() {
        return [
            { tag: "initial", kind: "NodeInitial", fields: {}, shown: [] },
            { tag: "loading", kind: "NodeLoading", fields: {}, shown: ["nodesLoading"] },
            { tag: "error", kind: "NodeError", fields: { message: "errorUserNotFound" }, shown: ["nodesError"] },
            { tag: "empty list", kind: "NodeLoaded", fields: { servers: [], selectedServer: null }, shown: ["nodesEmpty"] },
            { tag: "list", kind: "NodeLoaded", fields: { servers: [{ id: 1 }], selectedServer: null }, shown: ["nodesList"] }
        ]
    }

    function test_bodyByState(data) {
        const page = makeNodes(data.kind, data.fields)
        for (const name of ["nodesLoading", "nodesError", "nodesEmpty", "nodesList"])
            compare(findChild(page, name).visible, data.shown.indexOf(name) >= 0, name)
    }

    function test_errorShowsTheMappedTextAndRetries() {
        const page = makeNodes("NodeError", { message: "errorUserNotFound" })
        compare(findChild(page, "nodesErrorText").text, "User not found")
        Localization.language = "ru"
        compare(findChild(page, "nodesErrorText").text, "Пользователь не найден")
        compare(findChild(findChild(page, "nodesRetry"), "ogButtonLabel").text, "Повторить")
        Localization.language = "en"
        mouseClick(findChild(findChild(page, "nodesRetry"), "ogButtonArea"))
        compare(page.nodeHolder.names(), ["load"])
    }

    function test_rowsInTheHoldersOrder() {
        const page = makeNodes("NodeLoaded", loaded(sampleServers))
        compare(findChild(page, "nodesList").count, 4)
        compare(findChild(row(page, 0), "nodeTitle").text, "Tokyo 01")
        compare(findChild(row(page, 0), "nodeSubtitle").text, "VLESS")
        compare(findChild(row(page, 2), "nodeTitle").text, "Paris")
        compare(findChild(row(page, 3), "nodeSubtitle").text, "Unknown")
    }

    function test_latencyChips_data() {
        return [
            { tag: "failed probe", latency: -1, shown: true, text: "Timeout", color: "#FF6B7D" },
            { tag: "0", latency: 0, shown: true, text: "0ms", color: "#3BE38F" },
            { tag: "99", latency: 99, shown: true, text: "99ms", color: "#3BE38F" },
            { tag: "100", latency: 100, shown: true, text: "100ms", color: "#F2C94C" },
            { tag: "299", latency: 299, shown: true, text: "299ms", color: "#F2C94C" },
            { tag: "300", latency: 300, shown: true, text: "300ms", color: "#FF6B7D" },
            { tag: "never probed", latency: undefined, shown: false }
        ]
    }

    function test_latencyChips(data) {
        const server = { id: 9, name: "N", type: "vless" }
        if (data.latency !== undefined)
            server.latency = data.latency
        const page = makeNodes("NodeLoaded", loaded([server]))
        const chip = findChild(row(page, 0), "nodeLatencyChip")
        compare(chip.visible, data.shown)
        if (data.shown) {
            const text = findChild(chip, "nodeLatencyText")
            compare(text.text, data.text)
            verify(Qt.colorEqual(text.color, data.color))
        }
    }

    function test_rateBadge_data() {
        return [
            { tag: "rate 1", rate: "1", shown: false },
            { tag: "no rate", rate: undefined, shown: false },
            { tag: "rate 1.5", rate: "1.5", shown: true, text: "1.5x" },
            { tag: "rate 0.8", rate: "0.8", shown: true, text: "0.8x" }
        ]
    }

    function test_rateBadge(data) {
        const server = { id: 9, name: "N", type: "vless" }
        if (data.rate !== undefined)
            server.rate = data.rate
        const page = makeNodes("NodeLoaded", loaded([server]))
        const badge = findChild(row(page, 0), "nodeRateBadge")
        compare(badge.visible, data.shown)
        if (data.shown)
            compare(findChild(badge, "nodeRateText").text, data.text)
    }

    function test_selectedRowIsMarked() {
        const page = makeNodes("NodeLoaded", loaded(sampleServers, { id: 2, name: "Oslo (stored copy)" }))
        verify(!row(page, 0).selected)
        verify(row(page, 1).selected)
        // A node without an id is not taken for the selection.
        verify(!row(page, 3).selected)
    }

    function test_rowTap_data() {
        return [
            { tag: "disconnected", vpn: { status: VpnBloc.Disconnected, server: null }, tap: 1, reconnect: false },
            { tag: "connecting", vpn: { status: VpnBloc.Connecting, server: { id: 1 } }, tap: 1, reconnect: false },
            { tag: "disconnecting", vpn: { status: VpnBloc.Disconnecting, server: { id: 1 } }, tap: 1, reconnect: false },
            { tag: "connected to this node", vpn: { status: VpnBloc.Connected, server: { id: 1 } }, tap: 0, reconnect: false },
            { tag: "connected to another node", vpn: { status: VpnBloc.Connected, server: { id: 1 } }, tap: 2, reconnect: true }
        ]
    }

    function test_rowTap(data) {
        const page = makeNodes("NodeLoaded", loaded(sampleServers), data.vpn)
        mouseClick(findChild(row(page, data.tap), "nodeRowArea"))
        compare(page.nodeHolder.names(), ["select"])
        compare(page.nodeHolder.events[0].arg.id, sampleServers[data.tap].id)
        compare(page.vpnHolder.names(), data.reconnect ? ["connect"] : [])
        if (data.reconnect)
            compare(page.vpnHolder.events[0].arg.id, sampleServers[data.tap].id)
    }

    function test_star_data() {
        return [
            { tag: "favourite", index: 0, events: ["toggleFavorite"], id: 1, glyph: Icons.star },
            { tag: "not favourite", index: 1, events: ["toggleFavorite"], id: 2, glyph: Icons.starBorder },
            { tag: "no id", index: 3, events: [], glyph: Icons.starBorder }
        ]
    }

    function test_star(data) {
        const page = makeNodes("NodeLoaded", loaded(sampleServers))
        const target = row(page, data.index)
        compare(findChild(target, "nodeStar").name, data.glyph)
        mouseClick(findChild(target, "nodeStarArea"))
        compare(page.nodeHolder.names(), data.events)
        if (data.events.length)
            compare(page.nodeHolder.events[0].arg, data.id)
        // The star does not select the row.
        compare(page.vpnHolder.names(), [])
    }

    function test_probeAndRefresh() {
        const page = makeNodes("NodeLoaded", loaded(sampleServers))
        verify(findChild(page, "nodesProbeIcon").visible)
        verify(!findChild(page, "nodesProbeSpinner").visible)
        mouseClick(findChild(page, "nodesProbeArea"))
        compare(page.nodeHolder.names(), ["pingAll"])

        page.nodeHolder.setState("NodeLoaded", { isPinging: true })
        verify(findChild(page, "nodesProbeSpinner").visible)
        verify(!findChild(page, "nodesProbeIcon").visible)
        mouseClick(findChild(page, "nodesProbe"))
        compare(page.nodeHolder.names(), ["pingAll"])
        // Refreshing still works while the probe runs.
        mouseClick(findChild(page, "nodesRefreshArea"))
        compare(page.nodeHolder.names(), ["pingAll", "refresh"])
    }

    function test_pullingTheListDownRefreshes() {
        const page = makeNodes("NodeLoaded", loaded(sampleServers))
        const list = findChild(page, "nodesList")
        const x = list.width / 2
        mousePress(list, x, 20)
        for (let y = 30; y <= 330; y += 20) {
            mouseMove(list, x, y)
            wait(10)
        }
        mouseRelease(list, x, 330)
        tryVerify(() => page.nodeHolder.names().indexOf("refresh") >= 0)
        // The indicator does not wait for the new list.
        verify(!findChild(page, "nodesPullToRefresh").refreshing)
    }

    function test_texts_data() {
        return [
            { tag: "en", language: "en", title: "Nodes", empty: "No nodes available" },
            { tag: "ru", language: "ru", title: "Серверы", empty: "Нет доступных серверов" },
            { tag: "zh_TW", language: "zh_TW", title: "節點", empty: "無可用節點" }
        ]
    }

    function test_texts(data) {
        const page = makeNodes("NodeLoaded", { servers: [], selectedServer: null })
        Localization.language = data.language
        compare(findChild(page, "nodesTitle").text, data.title)
        compare(findChild(page, "nodesEmpty").text, data.empty)
        Localization.language = "en"
    }
}
