import QtQuick
import Palvenor

// The title of a settings row.
StyledText {
    elide: Text.ElideRight
    textStyle: Theme.text.bodyMedium
}
