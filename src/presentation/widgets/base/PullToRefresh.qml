import QtQuick
import Palvenor

// Pull-to-refresh for a Flickable: dragging the content down past its top by
// `threshold` and letting go emits refresh(). Place it over the Flickable
// (same parent) and set `target`. While `refreshing` is true the spinner
// stays; a caller that does not wait leaves it false.
Item {
    id: pull
    objectName: "pullToRefresh"

    property Flickable target
    property real threshold: 72
    property bool refreshing: false
    property color color: Theme.brand.primary
    readonly property real distance: target ? Math.max(0, -target.verticalOvershoot) : 0
    readonly property bool armed: _armed
    property bool _armed: false

    signal refresh()

    anchors.top: target ? target.top : undefined
    anchors.horizontalCenter: target ? target.horizontalCenter : undefined
    width: 40
    height: 40
    z: 10
    visible: refreshing || distance > 0

    Connections {
        target: pull.target
        function onVerticalOvershootChanged() {
            if (pull.target.dragging && pull.distance >= pull.threshold)
                pull._armed = true
        }
        function onDraggingChanged() {
            if (!pull.target.dragging && pull._armed) {
                pull._armed = false
                pull.refresh()
            }
        }
    }

    Rectangle {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: Math.min(pull.distance, pull.threshold) * 0.6
        width: 36
        height: 36
        radius: 18
        color: Theme.colors.bgCard
        border.color: Theme.colors.borderWithOpacity(0.6)
        border.width: 1
        opacity: pull.refreshing ? 1 : Math.min(1, pull.distance / pull.threshold)

        Spinner {
            anchors.centerIn: parent
            width: 20
            height: 20
            color: pull.color
            trackColor: "transparent"
            running: pull.refreshing
            rotation: pull.refreshing ? 0 : 360 * Math.min(1, pull.distance / pull.threshold)
        }
    }
}
