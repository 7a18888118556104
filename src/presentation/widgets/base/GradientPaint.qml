import QtQuick

// The pixels of `source` painted with a horizontal gradient from
// `startColor` at the left to `endColor` at `gradientWidth`; `source` itself
// is hidden. A shader effect (its shader compiled with the app), so it draws
// only where shader effects do: the screens load it by its URL on those
// backends only.
Item {
    id: paint

    property Item source
    property color startColor
    property color endColor
    property real gradientWidth: width

    ShaderEffectSource {
        id: coverage
        sourceItem: paint.source
        hideSource: true
        visible: false
    }
    ShaderEffect {
        anchors.fill: parent
        readonly property ShaderEffectSource source: coverage
        readonly property color startColor: paint.startColor
        readonly property color endColor: paint.endColor
        readonly property real gradientEnd: paint.width > 0 ? paint.gradientWidth / paint.width : 1
        fragmentShader: "qrc:/Palvenor/shaders/gradient_paint.frag.qsb"
    }
}
