import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Palvenor

// The sheet's column takes the content at once (the default alias below),
// which needs its id inside the deferred contentItem.
// qmllint disable deferred-property-id

// A modal sheet that slides up from the bottom edge. Its content scrolls when
// it is taller than the sheet may be (nine tenths of the window). With
// `boxed` the sheet draws the theme's sheet surface (top corners rounded);
// without it the content draws its own.
Drawer {
    id: sheet
    objectName: "bottomSheet"

    default property alias content: column.data
    property bool boxed: true
    property color sheetColor: Theme.data.bottomSheet.background
    property color sheetBorderColor: "transparent"
    property real sheetBorderWidth: 0
    property real topRadius: Theme.data.bottomSheet.radius

    parent: T.Overlay.overlay
    edge: Qt.BottomEdge
    modal: true
    interactive: true
    width: parent ? parent.width : 0
    height: Math.min(column.implicitHeight, (parent ? parent.height : 0) * 0.9)
    padding: 0
    dim: true
    T.Overlay.modal: Rectangle { color: Theme.colors.shadowWithOpacity(0.54) }

    background: Box {
        visible: sheet.boxed
        topLeftRadius: sheet.topRadius
        topRightRadius: sheet.topRadius
        bottomLeftRadius: 0
        bottomRightRadius: 0
        color: sheet.sheetColor
        borderColor: sheet.sheetBorderColor
        borderWidth: sheet.sheetBorderWidth
    }

    contentItem: Flickable {
        contentWidth: width
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        interactive: contentHeight > height

        Column {
            id: column
            width: parent.width
        }
    }
}
