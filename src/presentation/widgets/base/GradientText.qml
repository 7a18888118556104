import QtQuick
import Palvenor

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
    // Loaded by its URL, and only where shader effects draw.
    Loader {
        id: gradientPaint
        anchors.fill: parent
        source: painted._gradient ? Qt.resolvedUrl("GradientPaint.qml") : ""
    }
    Binding { target: gradientPaint.item; property: "source"; value: label }
    Binding { target: gradientPaint.item; property: "gradientWidth"; value: label.width }
    Binding { target: gradientPaint.item; property: "startColor"; value: painted.startColor }
    Binding { target: gradientPaint.item; property: "endColor"; value: painted.endColor }
}
