import QtQuick

// A stand-in for any state holder: records every event it is sent (by the
// name of the method) and takes any state through setState().
QtObject {
    id: holder

    property string kind: "Initial"
    property var events: []

    // The fields the root view reads.
    property bool isLoaded: false
    property string locale: "ru"
    property int themeMode: 2

    // Called while an event is recorded, for fakes that answer at once.
    property var onEvent: null

    signal stateChanged()

    function record(name) {
        events = events.concat([name])
        if (onEvent)
            onEvent(name)
    }

    // setState("AuthAuthenticated") or setState("LocaleState", {locale: "en", isLoaded: true})
    function setState(kind, fields) {
        if (fields) {
            for (const key in fields)
                holder[key] = fields[key]
        }
        holder.kind = kind
        stateChanged()
    }

    function loadLocale() { record("loadLocale") }
    function initialize() { record("initialize") }
    function checkAuth() { record("checkAuth") }
    function load() { record("load") }
}
