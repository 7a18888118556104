import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Palvenor

// The sheet's parts refer to each other by id inside the deferred
// contentItem.
// qmllint disable deferred-property-id

// A help article in a sheet that opens at 70 % of the window's height and
// can be dragged between 50 % and 95 %; the body scrolls inside it. Links in
// the article are drawn and do nothing.
Popup {
    id: sheet
    objectName: "articleSheet"

    property articleItem article
    readonly property real windowHeight: parent ? parent.height : 0
    property real fraction: 0.7

    function openFor(item: articleItem) {
        article = item
        fraction = 0.7
        open()
    }

    parent: T.Overlay.overlay
    modal: true
    dim: true
    padding: 0
    x: 0
    width: parent ? parent.width : 0
    height: windowHeight * fraction
    y: windowHeight - height
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    T.Overlay.modal: Rectangle { color: Theme.colors.shadowWithOpacity(0.54) }

    background: Box {
        topLeftRadius: 20
        topRightRadius: 20
        bottomLeftRadius: 0
        bottomRightRadius: 0
        color: Theme.data.bottomSheet.background
    }

    contentItem: Item {
        // The handle: dragging it resizes the sheet; below half it closes.
        Item {
            id: handleArea
            objectName: "articleSheetHandle"
            width: parent.width
            height: 28
            Rectangle {
                anchors.centerIn: parent
                width: 40
                height: 4
                radius: 2
                color: Theme.colors.borderWithOpacity(0.9)
            }
            DragHandler {
                id: drag
                target: null
                yAxis.enabled: true
                xAxis.enabled: false
                property real startFraction: 0.7
                onActiveChanged: {
                    if (active) {
                        startFraction = sheet.fraction
                    } else if (sheet.fraction < 0.5) {
                        sheet.close()
                    }
                }
                onTranslationChanged: {
                    if (!active || sheet.windowHeight <= 0)
                        return
                    const next = startFraction - translation.y / sheet.windowHeight
                    sheet.fraction = Math.max(0.45, Math.min(0.95, next))
                }
            }
        }

        StyledText {
            id: title
            objectName: "articleSheetTitle"
            anchors.top: handleArea.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 20
            anchors.rightMargin: 20
            text: sheet.article.title
            textFormat: Text.PlainText
            textStyle: Theme.text.h4
            wrapMode: Text.Wrap
        }

        Flickable {
            id: bodyFlick
            anchors.top: title.bottom
            anchors.topMargin: 12
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: 20
            anchors.rightMargin: 20
            clip: true
            contentWidth: width
            contentHeight: body.implicitHeight + 24
            boundsBehavior: Flickable.StopAtBounds

            SubscriptionPanelText {
                id: body
                objectName: "articleSheetBody"
                width: bodyFlick.width
                pixelSize: 14
                source: sheet.article.body
            }
        }
    }
}
