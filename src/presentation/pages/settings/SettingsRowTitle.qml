import QtQuick
import Palvenor

// The title of a settings row: a title longer than the row's free width
// wraps to a second line at a word.
StyledText {
    wrapMode: Text.WordWrap
    textStyle: Theme.text.bodyMedium
}
