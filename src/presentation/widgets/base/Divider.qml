import QtQuick
import Palvenor

// A horizontal rule in the theme's divider style (Theme.data.divider): as
// wide as it is laid out, as high as the divider's thickness.
Rectangle {
    objectName: "divider"
    implicitWidth: parent ? parent.width : 0
    implicitHeight: Theme.data.divider.thickness
    color: Theme.data.divider.color
}
