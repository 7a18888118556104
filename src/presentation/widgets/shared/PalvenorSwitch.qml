import QtQuick
import Palvenor

// An on/off switch that keeps no state: a tap asks for the opposite of
// `value` through toggled(); it moves only when the caller passes the new
// value.
Item {
    id: control

    property bool value: false
    signal toggled(bool newValue)

    implicitWidth: 50
    implicitHeight: 28

    readonly property real _radius: 14

    SoftShadow {
        anchors.fill: parent
        color: Theme.brand.accentWithOpacity(0.2)
        cornerRadius: control._radius
        offsetY: 4
        blur: 10
        opacity: control.value ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 200 } }
    }

    Box {
        objectName: "switchTrackOff"
        anchors.fill: parent
        radius: control._radius
        color: Theme.colors.borderWithOpacity(0.62)
        borderColor: Theme.colors.borderWithOpacity(0.82)
        borderWidth: 1
        opacity: control.value ? 0 : 1
        Behavior on opacity { NumberAnimation { duration: 200 } }
    }

    Box {
        objectName: "switchTrackOn"
        anchors.fill: parent
        radius: control._radius
        hasGradient: true
        gradientStart: Theme.brand.primaryGradientStart
        gradientEnd: Theme.brand.primaryGradientEnd
        borderColor: Theme.brand.accentWithOpacity(0.32)
        borderWidth: 1
        opacity: control.value ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 200 } }
    }

    Item {
        id: knob
        objectName: "switchKnob"
        width: 20
        height: 20
        y: (control.height - height) / 2
        x: control.value ? control.width - 4 - width : 4
        Behavior on x { NumberAnimation { duration: 200 } }

        SoftShadow {
            anchors.fill: parent
            color: Theme.colors.shadowWithOpacity(0.22)
            cornerRadius: 10
            offsetY: 2
            blur: 5
        }
        Rectangle {
            anchors.fill: parent
            radius: 10
            color: Theme.brand.onPrimary
            antialiasing: true
        }
    }

    MouseArea {
        objectName: "switchArea"
        anchors.fill: parent
        onClicked: control.toggled(!control.value)
    }
}
