import QtQuick
import Palvenor

// The leading icon of a settings row: the icon in the brand colour on a
// faint brand-coloured rounded square.
Rectangle {
    property string name

    implicitWidth: 32
    implicitHeight: 32
    radius: 8
    color: Theme.brand.primaryWithOpacity(0.1)

    Icon {
        anchors.centerIn: parent
        name: parent.name
        size: 18
        color: Theme.brand.primary
    }
}
