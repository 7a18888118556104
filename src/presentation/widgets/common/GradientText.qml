import QtQuick
import Qt5Compat.GraphicalEffects as Effects
import Palvenor

// The gradient component reads the enclosing item by its id. The linter of
// Qt 6.4 cannot check that (it needs `pragma ComponentBehavior: Bound`, from
// Qt 6.5), so its unqualified-access check is off in this file.
// qmllint disable unqualified

// A line of text painted through a horizontal gradient from `startColor` on
// the left to `endColor` on the right; in `endColor` alone where shader
// effects do not draw (the software renderer).
Item {
    id: painted

    property alias text: label.text
    property var textStyle: null
    property color startColor
    property color endColor
    readonly property bool _gradient: GraphicsInfo.api !== GraphicsInfo.Software

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight

    StyledText {
        id: label
        objectName: painted.objectName + "Text"
        textFormat: Text.PlainText
        textStyle: painted.textStyle
        color: painted._gradient ? (painted.textStyle ? painted.textStyle.color : painted.endColor) : painted.endColor
        visible: !painted._gradient
    }
    Loader {
        anchors.fill: parent
        active: painted._gradient
        sourceComponent: Effects.LinearGradient {
            source: label
            start: Qt.point(0, 0)
            end: Qt.point(label.width, 0)
            gradient: Gradient {
                GradientStop { position: 0; color: painted.startColor }
                GradientStop { position: 1; color: painted.endColor }
            }
        }
    }
}
