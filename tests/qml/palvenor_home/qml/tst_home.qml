import QtQuick
import QtTest
import Palvenor
import PalvenorTest

TestCase {
    id: testCase
    name: "PalvenorHome"
    when: windowShown
    visible: true
    width: 400
    height: 760

    // The tests' clock reads 2025-01-01 00:00:00 UTC.
    readonly property real now: 1735689600
    readonly property var tokyo: ({ id: 7, name: "Tokyo 01", type: "vless", latency: 42 })

    Component {
        id: homeComponent
        PalvenorHomePage {
            width: 400
            height: 760
        }
    }
    Component {
        id: routerComponent
        FakeRouter {}
    }
    Component {
        id: connectButtonComponent
        PalvenorConnectButton {}
    }
    Component { id: userComponent; FakeUserBloc {} }
    Component { id: nodeComponent; FakeNodeBloc {} }
    Component { id: vpnComponent; FakeVpnBloc {} }
    SignalSpy {
        id: snackSpy
        target: Snacks
        signalName: "requested"
    }

    function initTestCase() {
        Localization.language = "en"
    }
    function cleanup() {
        Localization.language = "en"
        snackSpy.clear()
    }

    // A home screen with fake holders in the given states.
    function makeHome(state, size) {
        const user = createTemporaryObject(userComponent, testCase)
        const nodes = createTemporaryObject(nodeComponent, testCase)
        const vpn = createTemporaryObject(vpnComponent, testCase)
        user.setState(state.userKind || "UserLoaded", { subscribeInfo: state.subscription || null })
        nodes.setState(state.nodeKind || "NodeLoaded",
                       { selectedServer: state.selected === undefined ? tokyo : state.selected })
        vpn.setState("VpnState", Object.assign({ status: state.status || VpnBloc.Disconnected }, state.vpn || {}))
        const router = createTemporaryObject(routerComponent, testCase)
        const props = { userHolder: user, nodeHolder: nodes, vpnHolder: vpn, router: router }
        if (size)
            props.height = size
        const page = createTemporaryObject(homeComponent, testCase, props)
        verify(page !== null)
        return page
    }

    function tapButton(page) {
        mouseClick(findChild(page, "connectButtonArea"))
    }

    function test_connectTap_data() {
        const active = { plan_id: 2, expired_at: now + 86400 }
        const expired = { plan_id: 2, expired_at: now - 86400 }
        const lifetime = { plan_id: 5 }
        return [
            { tag: "no subscription record", subscription: null, status: VpnBloc.Disconnected,
              nav: ["push /plans"], vpn: [], snack: false },
            { tag: "user still loading", userKind: "UserLoading", subscription: active, status: VpnBloc.Disconnected,
              nav: ["push /plans"], vpn: [], snack: false },
            { tag: "expired plan, disconnected", subscription: expired, status: VpnBloc.Disconnected,
              nav: ["push /plans"], vpn: [], snack: false },
            { tag: "plan id 0", subscription: { plan_id: 0, expired_at: now + 60 }, status: VpnBloc.Disconnected,
              nav: ["push /plans"], vpn: [], snack: false },
            { tag: "expired plan, connected", subscription: expired, status: VpnBloc.Connected,
              nav: [], vpn: ["disconnect"], snack: false },
            { tag: "active plan, connected", subscription: active, status: VpnBloc.Connected,
              nav: [], vpn: ["disconnect"], snack: false },
            { tag: "active plan, nothing selected", subscription: active, selected: null, status: VpnBloc.Disconnected,
              nav: [], vpn: [], snack: true },
            { tag: "active plan, nodes loading", subscription: active, nodeKind: "NodeLoading", status: VpnBloc.Disconnected,
              nav: [], vpn: [], snack: true },
            { tag: "active plan, node selected", subscription: active, status: VpnBloc.Disconnected,
              nav: [], vpn: ["connect"], snack: false },
            { tag: "lifetime plan without expiry", subscription: lifetime, status: VpnBloc.Disconnected,
              nav: [], vpn: ["connect"], snack: false },
            { tag: "while connecting", subscription: active, status: VpnBloc.Connecting,
              nav: [], vpn: ["connect"], snack: false },
            { tag: "while disconnecting", subscription: active, status: VpnBloc.Disconnecting,
              nav: [], vpn: ["connect"], snack: false }
        ]
    }

    function test_connectTap(data) {
        const page = makeHome(data)
        tapButton(page)
        compare(page.router.calls, data.nav)
        compare(page.vpnHolder.names(), data.vpn)
        if (data.vpn.length === 1 && data.vpn[0] === "connect")
            compare(page.vpnHolder.events[0].arg.id, 7)
        compare(snackSpy.count, data.snack ? 1 : 0)
        if (data.snack) {
            compare(snackSpy.signalArguments[0][0], "Please select a server first")
            verify(Qt.colorEqual(snackSpy.signalArguments[0][1], "#FF6B7D"))
        }
    }

    function test_compactLayout_data() {
        return [
            { tag: "499", height: 499, diameter: 120 },
            { tag: "500", height: 500, diameter: 160 },
            { tag: "760", height: 760, diameter: 160 }
        ]
    }

    function test_compactLayout(data) {
        const page = makeHome({ status: VpnBloc.Connected }, data.height)
        compare(findChild(page, "connectButton").width, data.diameter)
        compare(findChild(page, "homeConnectionTime").font.pixelSize, data.diameter === 120 ? 14 : 16)
    }

    function test_serverCard_data() {
        return [
            { tag: "failed probe", selected: { id: 1, name: "Oslo", latency: -1 },
              name: "Oslo", latency: "Timeout", color: "#FF6B7D" },
            { tag: "49 ms", selected: { id: 1, name: "Oslo", latency: 49 }, name: "Oslo", latency: "49ms", color: "#3BE38F" },
            { tag: "50 ms", selected: { id: 1, name: "Oslo", latency: 50 }, name: "Oslo", latency: "50ms", color: "#F2C94C" },
            { tag: "150 ms", selected: { id: 1, name: "Oslo", latency: 150 }, name: "Oslo", latency: "150ms", color: "#FF6B7D" },
            { tag: "never probed", selected: { id: 1, name: "Oslo" }, name: "Oslo", latency: "" },
            { tag: "nameless node", selected: { id: 1 }, name: "Unknown", latency: "" },
            { tag: "nothing selected", selected: null, name: "Select Node", latency: "" }
        ]
    }

    function test_serverCard(data) {
        const page = makeHome({ selected: data.selected })
        compare(findChild(page, "homeServerName").text, data.name)
        const latency = findChild(page, "homeServerLatency")
        compare(latency.visible, data.latency !== "")
        compare(latency.text, data.latency)
        if (data.color)
            verify(Qt.colorEqual(latency.color, data.color))
        mouseClick(findChild(page, "homeServerCardArea"))
        compare(page.router.calls, ["go /main/nodes"])
    }

    function test_connectedShowsTimeAndTraffic() {
        const page = makeHome({ status: VpnBloc.Connected,
                                vpn: { connectionTime: 65, uploadSpeed: 1023, downloadSpeed: 1048576 } })
        const time = findChild(page, "homeConnectionTime")
        verify(time.visible)
        compare(time.text, "01:05")
        verify(findChild(page, "homeTrafficCards").visible)
        compare(findChild(page, "homeUploadSpeed").text, "1023 B/s")
        compare(findChild(page, "homeDownloadSpeed").text, "1.0 MB/s")
        compare(findChild(page, "homeStatusText").text, "Connected")
        compare(findChild(page, "connectButtonLabel").text, "Disconnect")
        verify(Qt.colorEqual(findChild(page, "homeStatusDot").color, "#3BE38F"))

        page.vpnHolder.setState("VpnState", { status: VpnBloc.Disconnected, connectionTime: 0 })
        verify(!time.visible)
        verify(!findChild(page, "homeTrafficCards").visible)
        compare(findChild(page, "homeStatusText").text, "Disconnected")
        compare(findChild(page, "connectButtonLabel").text, "Connect")
        verify(Qt.colorEqual(findChild(page, "homeStatusDot").color, "#64748B"))
    }

    function test_statusAndPulse() {
        const page = makeHome({ status: VpnBloc.Disconnected })
        const button = findChild(page, "connectButton")
        verify(!button.pulsing)

        page.vpnHolder.setState("VpnState", { status: VpnBloc.Connecting })
        verify(button.pulsing)
        compare(findChild(page, "connectButtonLabel").text, "...")
        compare(findChild(page, "homeStatusText").text, "Connecting...")
        verify(Qt.colorEqual(findChild(page, "homeStatusDot").color, "#F2C94C"))
        tryVerify(() => button.scale > 1.0)

        page.vpnHolder.setState("VpnState", { status: VpnBloc.Connected })
        verify(!button.pulsing)
        compare(button.scale, 1.0)

        page.vpnHolder.setState("VpnState", { status: VpnBloc.Disconnecting })
        verify(button.pulsing)
        compare(findChild(page, "homeStatusText").text, "Disconnecting...")
        page.vpnHolder.setState("VpnState", { status: VpnBloc.Disconnected })
        verify(!button.pulsing)
        compare(button.scale, 1.0)
    }

    // The status a button is created with starts no pulse, a busy one
    // neither; the next busy status does.
    function test_pulseDoesNotStartAtCreation_data() {
        return [{ tag: "connecting", status: VpnBloc.Connecting }, { tag: "disconnecting", status: VpnBloc.Disconnecting }]
    }

    function test_pulseDoesNotStartAtCreation(data) {
        const button = createTemporaryObject(connectButtonComponent, testCase, { status: data.status })
        verify(button.busy)
        verify(!button.pulsing)
        wait(100)
        compare(button.scale, 1.0)

        button.status = data.status === VpnBloc.Connecting ? VpnBloc.Disconnecting : VpnBloc.Connecting
        verify(button.pulsing)
        tryVerify(() => button.scale > 1.0)
    }

    function test_languages_data() {
        return [
            { tag: "ru", language: "ru", status: "Отключено", button: "Подключить", node: "Выбрать сервер" },
            { tag: "zh_TW", language: "zh_TW", status: "未連線", button: "連線", node: "選擇節點" },
            { tag: "en", language: "en", status: "Disconnected", button: "Connect", node: "Select Node" }
        ]
    }

    function test_languages(data) {
        const page = makeHome({ selected: null })
        Localization.language = data.language
        compare(findChild(page, "homeStatusText").text, data.status)
        compare(findChild(page, "connectButtonLabel").text, data.button)
        compare(findChild(page, "homeServerName").text, data.node)
    }

    function test_snackBarTextFollowsTheLanguage() {
        const page = makeHome({ subscription: { plan_id: 1 }, selected: null })
        Localization.language = "ru"
        tapButton(page)
        compare(snackSpy.signalArguments[0][0], "Сначала выберите сервер")
    }

    function test_withoutHoldersNothingBreaks() {
        const router = createTemporaryObject(routerComponent, testCase)
        const page = createTemporaryObject(homeComponent, testCase, { router: router })
        compare(findChild(page, "homeStatusText").text, "Disconnected")
        tapButton(page)
        compare(router.calls, ["push /plans"])
    }
}
