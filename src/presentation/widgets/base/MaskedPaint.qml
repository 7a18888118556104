import QtQuick

// `source` shown through the opaque pixels of `maskSource`; both items are
// hidden. A shader effect (its shader compiled with the app), so it draws
// only where shader effects do: the screens load it by its URL on those
// backends only.
Item {
    id: paint

    property Item source
    property Item maskSource

    ShaderEffectSource {
        id: picture
        sourceItem: paint.source
        hideSource: true
        visible: false
    }
    ShaderEffectSource {
        id: mask
        sourceItem: paint.maskSource
        hideSource: true
        visible: false
    }
    ShaderEffect {
        anchors.fill: parent
        readonly property ShaderEffectSource source: picture
        readonly property ShaderEffectSource maskSource: mask
        fragmentShader: "qrc:/Palvenor/shaders/masked_paint.frag.qsb"
    }
}
