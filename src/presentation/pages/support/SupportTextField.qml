import QtQuick
import Palvenor

// A labelled text field of the support forms: the label above, a rounded
// box with the hint while empty. With `maxLines` above 1 it wraps and grows
// up to that many lines, then scrolls.
Column {
    id: field
    objectName: "supportTextField"

    property string label
    property string hint
    property int maxLines: 1
    property alias text: input.text
    readonly property alias input: input

    spacing: 8

    StyledText {
        visible: field.label !== ""
        text: field.label
        textFormat: Text.PlainText
        textStyle: Theme.text.bodyMedium
        color: Theme.colors.textSecondary
    }

    Box {
        objectName: field.objectName + "Box"
        width: field.width
        // As tall as the text or, while empty, the hint (a multi-line
        // field's hint wraps), up to maxLines lines.
        height: Math.min(scroller.contentHeight, metrics.height * field.maxLines) + 28
        // The theme's input field: its fill and the border of the field's state.
        readonly property borderStyle border: Theme.data.inputField.borderFor(input.activeFocus, false)
        radius: border.radius
        color: Theme.data.inputField.fillColor
        borderColor: border.color
        borderWidth: border.width

        FontMetrics {
            id: metrics
            font: input.font
        }

        // A press on the box's inset goes to the field too: it takes the
        // focus and the caret goes to the nearest place in the lines in
        // sight, in the press's column.
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.IBeamCursor
            onPressed: mouse => {
                // Held to the lines in sight: above or below the text,
                // positionAt would give its start or its end.
                const at = mapToItem(input, mouse.x, mouse.y)
                const top = Math.max(0, scroller.contentY)
                const bottom = Math.max(top, Math.min(input.contentHeight, scroller.contentY + scroller.height) - 1)
                input.forceActiveFocus()
                input.cursorPosition = input.positionAt(Math.min(Math.max(at.x, 0), input.width),
                                                        Math.min(Math.max(at.y, top), bottom))
            }
        }

        Flickable {
            id: scroller
            objectName: field.objectName + "Scroller"
            anchors.fill: parent
            anchors.margins: 14
            contentWidth: width
            contentHeight: hint.visible ? Math.max(input.contentHeight, hint.contentHeight) : input.contentHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentHeight > height

            TextEdit {
                id: input
                objectName: field.objectName + "Input"
                width: scroller.width
                wrapMode: field.maxLines > 1 ? TextEdit.Wrap : TextEdit.NoWrap
                textFormat: TextEdit.PlainText
                color: Theme.colors.textPrimary
                selectionColor: Theme.brand.primaryWithOpacity(0.4)
                selectedTextColor: Theme.colors.textPrimary
                font.pixelSize: Theme.text.body.size
                selectByMouse: true
                // A one-line field takes no line breaks.
                Keys.onReturnPressed: event => event.accepted = field.maxLines <= 1
                Keys.onEnterPressed: event => event.accepted = field.maxLines <= 1
                onCursorRectangleChanged: {
                    if (cursorRectangle.y + cursorRectangle.height > scroller.contentY + scroller.height)
                        scroller.contentY = cursorRectangle.y + cursorRectangle.height - scroller.height
                    else if (cursorRectangle.y < scroller.contentY)
                        scroller.contentY = cursorRectangle.y
                }
            }

            // The hint in the input's own font and line height, so that it
            // takes the room a line of text takes.
            Text {
                id: hint
                objectName: field.objectName + "Hint"
                width: scroller.width
                visible: input.text.length === 0 && !input.preeditText
                text: field.hint
                textFormat: Text.PlainText
                wrapMode: field.maxLines > 1 ? Text.WordWrap : Text.NoWrap
                elide: field.maxLines > 1 ? Text.ElideNone : Text.ElideRight
                font: input.font
                color: Theme.colors.textTertiary
            }
        }
    }
}
