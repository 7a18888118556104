import QtQuick

// A soft shadow or glow behind a rounded shape, drawn as a few widening
// translucent rings, so that it shows with every scene-graph backend (shader
// effects do not draw under the software renderer). Put it before the shape
// in the same parent and give it the shape's geometry.
Item {
    id: shadow

    property color color: Qt.rgba(0, 0, 0, 0.22)
    property real cornerRadius: 0
    property real offsetX: 0
    property real offsetY: 0
    // How far the shadow fades out, and how far it grows before fading.
    property real blur: 12
    property real spread: 0

    readonly property int _steps: Math.max(1, Math.min(8, Math.round(blur / 3)))

    Repeater {
        model: shadow._steps
        Rectangle {
            required property int index
            // From the outermost, faintest ring to the innermost.
            readonly property real grow: shadow.spread + shadow.blur * (shadow._steps - index) / shadow._steps
            x: shadow.offsetX - grow
            y: shadow.offsetY - grow
            width: shadow.width + 2 * grow
            height: shadow.height + 2 * grow
            radius: Math.min(shadow.cornerRadius + grow, width / 2, height / 2)
            color: shadow.color
            opacity: 1.6 / (shadow._steps + 1)
            antialiasing: true
        }
    }
}
