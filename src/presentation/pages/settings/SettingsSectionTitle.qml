import QtQuick
import Palvenor

// A small heading above a group of settings rows.
StyledText {
    topPadding: 24
    bottomPadding: 10
    leftPadding: 4
    textStyle: Theme.pageText.sectionTitle
}
