import QtQuick
import Palvenor

// A Zentar bottom sheet: the card colour of the brightness in effect, a thin
// border, top corners of radius 12, a drag handle, the heading upper-cased,
// then the option rows and 24 units of space. Dismissing it without a tap on
// an option changes nothing.
BottomSheet {
    id: sheet
    objectName: "zentarSheet"

    property string heading
    default property alias options: optionColumn.data

    sheetColor: Theme.colors.bgCard
    sheetBorderColor: Theme.colors.borderWithOpacity(0.3)
    sheetBorderWidth: 0.5
    topRadius: 12

    Item { width: 1; height: 12 }
    Rectangle {
        objectName: "zentarSheetHandle"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 32
        height: 3
        radius: 1.5
        color: Theme.withAlpha(Theme.colors.textTertiary, 0.3)
    }
    Item { width: 1; height: 12 }
    StyledText {
        objectName: "zentarSheetHeading"
        x: 20
        width: parent.width - 40
        text: sheet.heading.toUpperCase()
        textFormat: Text.PlainText
        textStyle: ZentarKit.text.sheetHeading
    }
    Item { width: 1; height: 12 }
    Column {
        id: optionColumn
        width: parent.width
    }
    Item { width: 1; height: 24 }
}
