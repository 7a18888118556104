import QtQuick

// Stands in for the sign-in holder's face: takes any state and records the
// events the screens send.
QtObject {
    id: holder

    property string kind: "AuthInitial"
    property string message: ""
    property var events: []
    signal stateChanged()

    function setState(newKind, newMessage) {
        kind = newKind
        message = newMessage === undefined ? "" : newMessage
        stateChanged()
    }

    function record(event) {
        events = events.concat([event])
    }

    function login(email, password) {
        record({ name: "login", email: email, password: password })
    }
    function registerAccount(email, password, emailCode, inviteCode) {
        record({ name: "register", email: email, password: password, emailCode: emailCode, inviteCode: inviteCode })
    }
    function sendCode(email) {
        record({ name: "sendCode", email: email })
    }
}
