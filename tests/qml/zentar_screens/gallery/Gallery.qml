import QtQuick
import QtQuick.Window
import Palvenor

// The window the gallery draws each scene in.
Window {
    id: window
    width: 400
    height: 860
    visible: true
    color: Theme.colors.bgPrimary

    property url sceneFile
    property string variant

    onSceneFileChanged: {
        // A scene starts without the snack bars an earlier scene raised.
        snacks.queue = []
        snacks.hideCurrent()
        if (sceneFile.toString() === "")
            loader.source = ""
        else
            loader.setSource(sceneFile, { variant: variant })
    }

    Loader {
        id: loader
        anchors.fill: parent
    }

    SnackHost {
        id: snacks
        anchors.fill: parent
    }
}
