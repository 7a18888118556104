import QtQuick
import QtTest
import Palvenor
import PalvenorTest

TestCase {
    id: testCase
    name: "ZentarNodes"
    when: windowShown
    visible: true
    width: 400
    height: 720

    // Asia (Japan), Europe (Germany, Sweden), North America (United States).
    readonly property var sampleServers: [
        { id: 1, name: "Tokyo 01", type: "vless", rate: "1", latency: 42, is_favorite: true },
        { id: 2, name: "Frankfurt", type: "trojan", rate: "2", latency: 150, is_favorite: false },
        { id: 3, name: "TOKYO-2", type: "vmess", latency: -1, is_favorite: false },
        { id: 4, name: "Stockholm", type: "vless", is_favorite: false },
        { id: 5, name: "New York", type: "shadowsocks", latency: 90, is_favorite: true },
        { name: "Tokyo without id", is_favorite: false }
    ]
    readonly property var activePlan: { "subscribeInfo": { plan_id: 1, expired_at: 4102444800 } }

    Component {
        id: pageComponent
        ZentarNodesPage {
            width: 400
            height: 720
        }
    }
    Component { id: nodeComponent; FakeNodeBloc {} }
    Component { id: vpnComponent; FakeVpnBloc {} }
    Component { id: userComponent; FakeUserBloc {} }
    Component { id: routerComponent; FakeRouter {} }
    SignalSpy { id: snacks; target: Snacks; signalName: "requested" }

    function initTestCase() {
        Localization.language = "en"
    }

    function init() {
        snacks.clear()
    }

    // A page over doubles: the node state, the connection state and the
    // user state (an active plan unless told otherwise).
    function makePage(nodeKind, nodeFields, vpnFields, userKind, userFields) {
        const nodes = createTemporaryObject(nodeComponent, testCase)
        const vpn = createTemporaryObject(vpnComponent, testCase)
        const user = createTemporaryObject(userComponent, testCase)
        const router = createTemporaryObject(routerComponent, testCase)
        nodes.setState(nodeKind, nodeFields || {})
        vpn.setState("VpnState", vpnFields || { status: "disconnected" })
        user.setState(userKind || "UserLoaded", userFields || activePlan)
        const page = createTemporaryObject(pageComponent, testCase,
                                           { nodeHolder: nodes, vpnHolder: vpn, userHolder: user, router: router })
        verify(page !== null)
        return { page: page, nodes: nodes, vpn: vpn, user: user, router: router,
                 list: findChild(page, "zentarServersList") }
    }

    function loaded(servers, selected) {
        return { servers: servers, selectedServer: selected === undefined ? null : selected, isPinging: false }
    }

    function row(f, key) {
        f.list.forceLayout()
        let found = null
        tryVerify(() => (found = findChild(f.list, "row:" + key)) !== null, 2000, "row " + key)
        return found
    }

    function rowKeys(f) {
        const rows = f.page.servers.rows
        const keys = []
        for (let i = 0; i < rows.count; i++)
            keys.push(rows.data(rows.index(i, 0), ZentarServerRows.KeyRole))
        return keys
    }

    // The row stands at the top of the list's visible area.
    function atTop(f, key) {
        const item = findChild(f.list, "row:" + key)
        return item !== null && item.visible && Math.abs(item.mapToItem(f.list, 0, 0).y) < 1
    }

    function openAll(f) {
        for (const name of ["Asia", "Europe", "North America"])
            mouseClick(row(f, "continent:" + name))
    }

    // ---- Body

    function test_bodyByState_data() {
        return [
            { tag: "no account", user: "UserInitial", kind: "NodeLoaded", fields: loaded(sampleServers), shown: "zentarServersNoPlan" },
            { tag: "expired", user: "UserLoaded", userFields: { subscribeInfo: { plan_id: 1, expired_at: 1000 } },
              kind: "NodeLoaded", fields: loaded(sampleServers), shown: "zentarServersNoPlan" },
            { tag: "no plan over an error", user: "UserInitial", kind: "NodeError", fields: { message: "x" }, shown: "zentarServersNoPlan" },
            { tag: "loading", kind: "NodeLoading", fields: {}, shown: "zentarServersLoading" },
            { tag: "initial", kind: "NodeInitial", fields: {}, shown: "zentarServersLoading" },
            { tag: "error", kind: "NodeError", fields: { message: "errorUserNotFound" }, shown: "zentarServersError" },
            { tag: "empty list", kind: "NodeLoaded", fields: loaded([]), shown: "zentarServersList" },
            { tag: "list", kind: "NodeLoaded", fields: loaded(sampleServers), shown: "zentarServersList" }
        ]
    }

    function test_bodyByState(data) {
        const f = makePage(data.kind, data.fields, null, data.user, data.userFields)
        for (const name of ["zentarServersNoPlan", "zentarServersLoading", "zentarServersError", "zentarServersList"])
            compare(findChild(f.page, name).visible, name === data.shown, name)
    }

    function test_noPlanViewFollowsTheUserHolderAndOpensPlans() {
        const f = makePage("NodeLoaded", loaded(sampleServers), null, "UserInitial", {})
        verify(findChild(f.page, "zentarServersNoPlan").visible)
        mouseClick(findChild(f.page, "zentarServersViewPlans"))
        compare(f.router.calls, ["push /plans"])
        f.user.setState("UserLoaded", activePlan)
        verify(!findChild(f.page, "zentarServersNoPlan").visible)
        verify(findChild(f.page, "zentarServersList").visible)
    }

    function test_errorViewRetriesWithARefresh() {
        const f = makePage("NodeError", { message: "errorUserNotFound" })
        compare(findChild(f.page, "zentarServersErrorText").text, "User not found")
        mouseClick(findChild(f.page, "zentarServersRetry"))
        compare(f.nodes.names(), ["refresh"])
    }

    function test_emptyListKeepsTheHeaderWithRefresh() {
        const f = makePage("NodeLoaded", loaded([]))
        const refresh = findChild(f.list, "zentarServersRefresh")
        verify(refresh.visible)
        verify(findChild(f.list, "zentarServersEmpty").visible)
        verify(!findChild(f.list, "zentarServersSearch").visible)
        mouseClick(refresh)
        compare(f.nodes.names(), ["refresh"])
    }

    // ---- Header actions

    function test_pingAllIsBusyWhileProbing() {
        const f = makePage("NodeLoaded", loaded(sampleServers))
        const ping = findChild(f.list, "zentarServersPingAll")
        verify(!findChild(ping, "zentarServersPingAllSpinner").visible)
        mouseClick(ping)
        compare(f.nodes.names(), ["pingAll"])
        f.nodes.setState("NodeLoaded", { isPinging: true })
        verify(findChild(ping, "zentarServersPingAllSpinner").visible)
        mouseClick(ping)
        mouseClick(findChild(f.list, "zentarServersRefresh"))
        compare(f.nodes.names(), ["pingAll", "refresh"])
    }

    // ---- Continents, search, filter

    function test_continentsOpenAndCloseByTheirHeaders() {
        const f = makePage("NodeLoaded", loaded(sampleServers))
        compare(rowKeys(f), ["continent:Asia", "continent:Europe", "continent:North America"])
        const asia = row(f, "continent:Asia")
        compare(findChild(asia, "continentCount").text, "3")
        mouseClick(asia)
        compare(rowKeys(f), ["continent:Asia", "country:Japan", "server:1", "server:3", "server@5",
                             "continent:Europe", "continent:North America"])
        tryCompare(findChild(row(f, "continent:Asia"), "continentChevron"), "rotation", 180)
        compare(findChild(row(f, "country:Japan"), "countryFlag").text, "🇯🇵")
        mouseClick(row(f, "continent:Asia"))
        compare(rowKeys(f), ["continent:Asia", "continent:Europe", "continent:North America"])
        tryCompare(findChild(row(f, "continent:Asia"), "continentChevron"), "rotation", 0)
    }

    function test_searchOpensEverythingAndClearingRestores() {
        const f = makePage("NodeLoaded", loaded(sampleServers))
        const input = findChild(f.list, "zentarServersSearchInput")
        input.forceActiveFocus()
        keyClick(Qt.Key_T); keyClick(Qt.Key_O); keyClick(Qt.Key_K)
        compare(f.page.servers.search, "tok")
        compare(rowKeys(f), ["continent:Asia", "country:Japan", "server:1", "server:3", "server@5"])
        compare(findChild(f.list, "zentarServersCount").text, "3 servers")
        // The favourites chip keeps only the favourites among them.
        mouseClick(findChild(f.list, "zentarServersChip1"))
        compare(rowKeys(f), ["continent:Asia", "country:Japan", "server:1"])
        compare(findChild(f.list, "zentarServersCount").text, "1 server")
        mouseClick(findChild(f.list, "zentarServersChip0"))
        // A header tap while searching flips the stored flag, seen once cleared.
        mouseClick(row(f, "continent:Asia"))
        compare(rowKeys(f).length, 5)
        mouseClick(findChild(f.list, "zentarServersSearchClear"))
        compare(input.text, "")
        compare(rowKeys(f), ["continent:Asia", "country:Japan", "server:1", "server:3", "server@5",
                             "continent:Europe", "continent:North America"])
        compare(findChild(f.list, "zentarServersCount").text, "6 servers")
    }

    function test_favouritesWithoutFavouritesShowTheEmptyView() {
        const servers = [{ id: 1, name: "Tokyo", is_favorite: false }]
        const f = makePage("NodeLoaded", loaded(servers))
        mouseClick(findChild(f.list, "zentarServersChip1"))
        compare(f.page.servers.filter, 1)
        compare(findChild(f.list, "zentarServersCount").text, "0 servers")
        verify(findChild(f.list, "zentarServersEmpty").visible)
        verify(findChild(f.list, "zentarServersSearch").visible)
    }

    // ---- Side index

    function test_indexBarShowsFromTwoContinents() {
        const one = makePage("NodeLoaded", loaded([{ id: 1, name: "Tokyo" }, { id: 2, name: "Seoul" }]))
        verify(!findChild(one.page, "zentarServersIndexBar").visible)
        const two = makePage("NodeLoaded", loaded([{ id: 1, name: "Tokyo" }, { id: 2, name: "Paris" }]))
        const bar = findChild(two.page, "zentarServersIndexBar")
        verify(bar.visible)
        compare(bar.labels, ["AS", "EU"])
    }

    function test_indexTapOpensAndPutsTheHeaderAtTheTop() {
        const servers = []
        for (let i = 0; i < 30; i++)
            servers.push({ id: 100 + i, name: "Tokyo " + i })
        for (let i = 0; i < 30; i++)
            servers.push({ id: 200 + i, name: "Paris " + i })
        servers.push({ id: 300, name: "Dallas 1" })
        const f = makePage("NodeLoaded", loaded(servers))
        openAll(f)
        mouseClick(row(f, "continent:Europe")) // closed again
        const bar = findChild(f.page, "zentarServersIndexBar")
        mouseClick(findChild(bar, "zentarServersIndexBarLabel1"))
        // Opened, and scrolled until its header stands at the top.
        tryVerify(() => rowKeys(f).indexOf("server:200") > 0)
        tryVerify(() => atTop(f, "continent:Europe"), 3000, "Europe's header at the top")
        tryCompare(findChild(row(f, "continent:Europe"), "continentChevron"), "rotation", 180)
        // An open continent's label only scrolls.
        mouseClick(findChild(bar, "zentarServersIndexBarLabel0"))
        tryVerify(() => atTop(f, "continent:Asia"), 3000, "Asia's header at the top")
        verify(rowKeys(f).indexOf("server:100") > 0)
    }

    // ---- Rows

    function test_rowLooks() {
        const f = makePage("NodeLoaded", loaded(sampleServers, sampleServers[0]),
                           { status: "connected", server: sampleServers[4] })
        openAll(f)
        compare(row(f, "server:1").look, ZentarServerRows.Selected)
        compare(row(f, "server:5").look, ZentarServerRows.Connected)
        compare(row(f, "server:2").look, ZentarServerRows.Plain)
        compare(findChild(row(f, "server:3"), "serverLatency").text, "Timeout")
        compare(row(f, "server:3").litBars, 0)
        const frankfurt = row(f, "server:2")
        compare(findChild(frankfurt, "serverLatency").text, "150ms")
        compare(findChild(frankfurt, "serverLatency").color, ZentarKit.warningYellow)
        compare(frankfurt.litBars, 2)
        compare(findChild(frankfurt, "serverBars").litColor, ZentarKit.warningYellow)
        compare(findChild(frankfurt, "serverRate").text, "2x")
        // Connected with 90 ms: two bars, green because connected.
        compare(row(f, "server:5").litBars, 2)
        compare(findChild(row(f, "server:5"), "serverBars").litColor, ZentarKit.successGreen)
    }

    function test_connectedMarkFollowsTheConnection() {
        const f = makePage("NodeLoaded", loaded(sampleServers, sampleServers[0]),
                           { status: "connecting", server: sampleServers[1] })
        openAll(f)
        compare(row(f, "server:2").look, ZentarServerRows.Plain)
        f.vpn.setState("VpnState", { status: "connected" })
        compare(row(f, "server:2").look, ZentarServerRows.Connected)
        compare(row(f, "server:1").look, ZentarServerRows.Selected)
        f.vpn.setState("VpnState", { status: "disconnected" })
        compare(row(f, "server:2").look, ZentarServerRows.Plain)
    }

    function test_rowTap_data() {
        return [
            { tag: "disconnected", status: "disconnected", vpnServer: 1, tapped: 2, reconnect: false },
            { tag: "connecting", status: "connecting", vpnServer: 1, tapped: 2, reconnect: false },
            { tag: "disconnecting", status: "disconnecting", vpnServer: 1, tapped: 2, reconnect: false },
            { tag: "connected, another node", status: "connected", vpnServer: 1, tapped: 2, reconnect: true },
            { tag: "connected, the same node", status: "connected", vpnServer: 1, tapped: 1, reconnect: false },
            // The selection moved while connected elsewhere: the connection decides.
            { tag: "connected elsewhere, the selected row", status: "connected", vpnServer: 2, selected: 1, tapped: 1, reconnect: true },
            { tag: "connected, its row though another is selected", status: "connected", vpnServer: 2, selected: 1, tapped: 2, reconnect: false }
        ]
    }

    function test_rowTap(data) {
        const byId = id => sampleServers[id - 1]
        const f = makePage("NodeLoaded", loaded(sampleServers, byId(data.selected || data.vpnServer)),
                           { status: data.status, server: byId(data.vpnServer) })
        openAll(f)
        mouseClick(row(f, "server:" + data.tapped))
        compare(f.nodes.names(), ["select"])
        compare(f.nodes.events[0].arg.id, data.tapped)
        compare(f.vpn.names(), data.reconnect ? ["connect"] : [])
        if (data.reconnect)
            compare(f.vpn.events[0].arg.id, data.tapped)
    }

    function test_starTogglesNodesWithAnId() {
        const f = makePage("NodeLoaded", loaded(sampleServers))
        openAll(f)
        mouseClick(findChild(row(f, "server:2"), "serverStar"))
        compare(f.nodes.names(), ["toggleFavorite"])
        compare(f.nodes.events[0].arg, 2)
        mouseClick(findChild(row(f, "server@5"), "serverStar"))
        compare(f.nodes.names(), ["toggleFavorite"])
        compare(f.vpn.names(), [])
    }

    // ---- Snack bars

    function test_oneSnackBarPerNewError() {
        const f = makePage("NodeError", { message: "errorUserNotFound" })
        compare(snacks.count, 0)
        f.nodes.setState("NodeLoaded", loaded(sampleServers))
        f.nodes.setState("NodeError", { message: "errorUserNotFound" })
        compare(snacks.count, 1)
        compare(snacks.signalArguments[0][0], "User not found")
        compare(snacks.signalArguments[0][1], ZentarKit.errorRed)
        // The same state again is no new state.
        f.nodes.setState("NodeError", { message: "errorUserNotFound" })
        compare(snacks.count, 1)
        f.nodes.setState("NodeError", { message: "other" })
        compare(snacks.count, 2)
        // Also under the no-plan view.
        f.user.setState("UserInitial")
        f.nodes.setState("NodeError", { message: "third" })
        compare(snacks.count, 3)
    }
}
