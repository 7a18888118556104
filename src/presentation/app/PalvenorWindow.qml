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
        anchors.fill: parent
        focus: true
    }
}
