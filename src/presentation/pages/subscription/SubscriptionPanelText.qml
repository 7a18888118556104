import QtQuick
import Palvenor

// A panel text (plan description, notice, article): sanitised HTML as rich
// text, anything else as plain text. Links are drawn and do nothing.
Text {
    id: view

    property string source
    property real pixelSize: 13
    property string extraCss
    readonly property panelTextView shown: SubscriptionPageRules.panelText(source)

    wrapMode: Text.Wrap
    color: Theme.colors.textSecondary
    linkColor: Theme.brand.primary
    font.pixelSize: pixelSize
    textFormat: shown.rich ? Text.RichText : Text.PlainText
    text: shown.rich ? "<style>body { margin: 0; padding: 0; } p { margin: 0; } a { color: "
                                + Theme.brand.primary + "; } " + extraCss + "</style>" + shown.text
                     : shown.text
}
