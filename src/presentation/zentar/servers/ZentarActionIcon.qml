import QtQuick
import Palvenor

// A small square action of the list's header: its icon, or a spinner while
// busy. Disabled while busy or when `enabled` is off.
Item {
    id: action
    property string icon
    property bool busy: false
    signal tapped()

    implicitWidth: 36
    implicitHeight: 36

    Rectangle {
        anchors.fill: parent
        radius: 6
        color: area.pressed ? Theme.colors.bgCardWithOpacity(0.8) : Theme.colors.bgCardWithOpacity(0.5)
        border.width: 0.5
        border.color: Theme.colors.borderWithOpacity(0.3)
    }
    Spinner {
        objectName: action.objectName + "Spinner"
        anchors.centerIn: parent
        width: 14
        height: 14
        strokeWidth: 1.5
        color: Theme.brand.primary
        visible: action.busy
    }
    Icon {
        objectName: action.objectName + "Icon"
        anchors.centerIn: parent
        visible: !action.busy
        name: action.icon
        size: 18
        color: action.enabled ? Theme.colors.textSecondary : Theme.colors.borderWithOpacity(0.6)
    }
    MouseArea {
        id: area
        objectName: action.objectName + "Area"
        anchors.fill: parent
        enabled: action.enabled && !action.busy
        onClicked: action.tapped()
    }
}
