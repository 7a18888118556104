import QtQuick

// Text drawn in one of the theme's text styles (Theme.text.*,
// Theme.ogText.*, Theme.homeText(compact).*). Set `color` to recolour it.
Text {
    property var textStyle: null

    color: textStyle ? textStyle.color : "black"
    font.pixelSize: textStyle ? textStyle.size : 14
    font.weight: textStyle ? textStyle.weight : Font.Normal
    font.letterSpacing: textStyle ? textStyle.letterSpacing : 0
    font.family: textStyle && textStyle.family !== "" ? textStyle.family : Qt.application.font.family
    lineHeightMode: textStyle && textStyle.height > 0 ? Text.FixedHeight : Text.ProportionalHeight
    lineHeight: textStyle && textStyle.height > 0 ? Math.round(textStyle.size * textStyle.height) : 1
    verticalAlignment: Text.AlignVCenter
}
