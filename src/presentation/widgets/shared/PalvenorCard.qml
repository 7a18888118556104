import QtQuick
import Palvenor

// A rounded, translucent card with a soft shadow. A tappable card takes taps
// over its whole face and emits tapped().
Item {
    id: card

    default property alias content: holder.data
    property real padding: 24
    property bool tappable: false
    signal tapped()
    property bool hasGradient: false
    property color gradientStart: "transparent"
    property color gradientEnd: "transparent"
    property color borderColor: Theme.colors.borderWithOpacity(0.78)
    property real radius: 28

    implicitWidth: holder.childrenRect.width + 2 * padding
    implicitHeight: holder.childrenRect.height + 2 * padding

    SoftShadow {
        anchors.fill: parent
        color: Theme.colors.shadowWithOpacity(0.22)
        cornerRadius: card.radius
        offsetY: 10
        blur: 24
    }

    Box {
        objectName: "cardFace"
        anchors.fill: parent
        radius: card.radius
        hasGradient: card.hasGradient
        gradientStart: card.gradientStart
        gradientEnd: card.gradientEnd
        color: card.hasGradient ? "transparent" : Theme.colors.bgCardWithOpacity(0.9)
        borderColor: card.borderColor
        borderWidth: 1
    }

    Rectangle {
        anchors.fill: parent
        radius: card.radius
        color: Theme.colors.textPrimary
        opacity: area.pressed ? 0.08 : 0
    }

    MouseArea {
        id: area
        objectName: "cardArea"
        anchors.fill: parent
        enabled: card.tappable
        onClicked: card.tapped()
    }

    Item {
        id: holder
        anchors.fill: parent
        anchors.margins: card.padding
    }
}
