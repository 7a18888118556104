import QtQuick
import Palvenor

// A square switch that keeps no state: a tap asks for the opposite of
// `value` through toggled(); it changes only when its owner passes the new
// value. Fill, border and knob move over the kit's transition. A disabled
// switch shows faded and takes no taps.
Item {
    id: control
    objectName: "zentarSwitch"

    property bool value: false
    signal toggled(bool newValue)

    implicitWidth: 44
    implicitHeight: 24
    width: implicitWidth
    height: implicitHeight
    opacity: enabled ? 1 : 0.5

    Rectangle {
        id: track
        objectName: "zentarSwitchTrack"
        anchors.fill: parent
        radius: 4
        antialiasing: true
        color: control.value ? Theme.brand.primary : Theme.colors.borderWithOpacity(0.4)
        border.width: 0.5
        border.color: control.value ? Theme.brand.primaryWithOpacity(0.6) : Theme.colors.borderWithOpacity(0.5)
        Behavior on color { ColorAnimation { duration: ZentarKit.transition } }
        Behavior on border.color { ColorAnimation { duration: ZentarKit.transition } }
    }

    Rectangle {
        id: knob
        objectName: "zentarSwitchKnob"
        width: 18
        height: 18
        radius: 2
        antialiasing: true
        y: (control.height - height) / 2
        x: control.value ? control.width - 3 - width : 3
        color: Theme.brand.onPrimary
        Behavior on x { NumberAnimation { duration: ZentarKit.transition } }
    }

    MouseArea {
        objectName: "zentarSwitchArea"
        anchors.fill: parent
        onClicked: control.toggled(!control.value)
    }
}
