import QtQuick
import Palvenor

// One glyph of the icon font.
Text {
    id: icon
    property string name
    property real size: 24

    text: name
    color: Theme.data.iconColor
    font.family: IconFont.family
    font.pixelSize: size
    width: size
    height: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    textFormat: Text.PlainText
    renderType: Text.QtRendering
}
