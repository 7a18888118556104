import QtQuick
import Palvenor

// The frame of a choice sheet: a bottom sheet with a drag handle, a heading
// (with an optional icon before it, upper-cased on request) and the option
// rows under it. The look comes through the properties: the defaults are
// the theme's sheet; a view kit passes its own. The rows are the caller's
// (the default property); a row calls choose(), which emits chosen() and
// closes the sheet, the current option too. Dismissing it changes nothing.
BottomSheet {
    id: sheet
    objectName: "choiceSheet"

    default property alias options: optionColumn.data
    property string heading
    property bool headingUpperCase: false
    property var headingStyle: Theme.text.h3
    // An icon code point before the heading; none when empty.
    property string headingIcon
    property color headingIconColor: Theme.brand.primary
    property real headingIconSize: 24
    property real headingInset: 22
    property real headingGap: 14

    property real handleWidth: 40
    property real handleHeight: 4
    property color handleColor: Theme.colors.textTertiary
    // Space above and below the handle.
    property real handleGap: 14

    // Inset of the option column from each side, space between rows, and
    // space under the last row.
    property real optionInset: 0
    property real optionSpacing: 0
    property real bottomGap: 24

    signal chosen(var value)

    function choose(value: var) {
        chosen(value)
        close()
    }

    Item { width: 1; height: sheet.handleGap }
    Rectangle {
        objectName: sheet.objectName + "Handle"
        anchors.horizontalCenter: parent.horizontalCenter
        width: sheet.handleWidth
        height: sheet.handleHeight
        radius: sheet.handleHeight / 2
        color: sheet.handleColor
    }
    Item { width: 1; height: sheet.handleGap }

    Row {
        x: sheet.headingInset
        width: parent.width - 2 * sheet.headingInset
        spacing: 10
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            visible: sheet.headingIcon !== ""
            name: sheet.headingIcon
            size: sheet.headingIconSize
            color: sheet.headingIconColor
        }
        StyledText {
            objectName: sheet.objectName + "Title"
            anchors.verticalCenter: parent.verticalCenter
            text: sheet.headingUpperCase ? sheet.heading.toUpperCase() : sheet.heading
            textFormat: Text.PlainText
            textStyle: sheet.headingStyle
        }
    }
    Item { width: 1; height: sheet.headingGap }

    Column {
        id: optionColumn
        x: sheet.optionInset
        width: parent.width - 2 * sheet.optionInset
        spacing: sheet.optionSpacing
    }
    Item { width: 1; height: sheet.bottomGap }
}
