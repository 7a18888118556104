import QtQuick
import QtQuick.Window
import Palvenor

// The app's window: phone-like by default, resizable, the root view inside.
Window {
    id: window
    objectName: "palvenorWindow"
    width: 400
    height: 820
    minimumWidth: 400
    minimumHeight: 480
    visible: true
    color: Theme.colors.bgPrimary

    PalvenorApp {
        id: app
        anchors.fill: parent
        focus: true
        checkTokenAtStart: false
    }

    // The token check reaches the credential store over D-Bus (loading its
    // client libraries on the way): it is sent once the splash is on screen,
    // so that work does not hold back the first frame. The splash shows until
    // the check ends, as before.
    Connections {
        id: firstFrame
        target: window
        function onFrameSwapped() {
            firstFrame.enabled = false
            app.checkToken()
        }
    }
}
