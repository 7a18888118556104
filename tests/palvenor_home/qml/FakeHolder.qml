import QtQuick

// Stands in for any state holder's face: takes any state (kind and fields)
// and records every event sent to it.
QtObject {
    id: holder

    property string kind: ""
    // Connection holder.
    property string status: "disconnected"
    property var server: null
    property real connectionTime: 0
    property real uploadSpeed: 0
    property real downloadSpeed: 0
    property real totalUpload: 0
    property real totalDownload: 0
    property var error: null
    // User holder.
    property var user: null
    property var subscribeInfo: null
    // Node holder.
    property var servers: []
    property var selectedServer: null
    property bool isPinging: false
    property string message: ""

    property var events: []
    signal stateChanged()

    function setState(kind, fields) {
        holder.kind = kind
        for (const name in fields)
            holder[name] = fields[name]
        stateChanged()
    }
    function record(name, arg) {
        events = events.concat([{ name: name, arg: arg }])
    }
    function names() {
        return events.map(e => e.name)
    }

    function connectTo(server) { record("connect", server) }
    function disconnectVpn() { record("disconnect") }
    function load() { record("load") }
    function refresh() { record("refresh") }
    function pingAll() { record("pingAll") }
    function toggleFavorite(id) { record("toggleFavorite", id) }
    function select(server) { record("select", server) }
}
