import QtQuick

// Records navigation instead of doing it.
QtObject {
    property var calls: []
    function go(location) { calls = calls.concat(["go " + location]) }
    function push(location) { calls = calls.concat(["push " + location]) }
    function pop() { calls = calls.concat(["pop"]); return true }
}
