import QtQuick
import Palvenor

// The frame both entry screens (sign-in and registration) build on: the
// skin's page background, a column inset 24 that scrolls when the window is
// short, and in it one form (PalvenorForm) that opens with the round logo,
// the title and the subtitle (60 above the logo, 24 below it, 8 between the
// texts, 40 before the fields). The fields and buttons are the screen's
// (the default property); validate() checks every field of the form.
//
// `topReserve` is the band at the top that the screen's pinned controls
// (language pill, back arrow) stand in: the column scrolls below it, so a
// field never slides under them. The logo keeps its place as long as the
// band is no taller than the gap above it.
Item {
    id: frame

    // "login" gives loginScroller, loginForm, loginTitle and loginSubtitle.
    property string namePrefix
    property string title
    property string subtitle
    property real topReserve: 0
    default property alias fields: fieldColumn.data
    readonly property alias scroller: scroller

    function validate(): bool {
        return form.validate()
    }

    PalvenorOGBackground {
        anchors.fill: parent
    }

    PageFlickable {
        id: scroller
        objectName: frame.namePrefix + "Scroller"
        anchors.fill: parent
        anchors.topMargin: frame.topReserve
        contentWidth: width
        contentHeight: form.height + 48
        boundsBehavior: Flickable.StopAtBounds

        PalvenorForm {
            id: form
            objectName: frame.namePrefix + "Form"
            x: 24
            y: 24
            width: scroller.width - 48

            Column {
                width: form.width

                Item { width: 1; height: Math.max(0, 60 - frame.topReserve) }
                PalvenorAuthLogo {
                    anchors.horizontalCenter: parent.horizontalCenter
                }
                Item { width: 1; height: 24 }
                StyledText {
                    objectName: frame.namePrefix + "Title"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: frame.title
                    textStyle: Theme.ogText.title
                }
                Item { width: 1; height: 8 }
                StyledText {
                    objectName: frame.namePrefix + "Subtitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: frame.subtitle
                    textStyle: Theme.ogText.label
                    color: Theme.og.textMuted
                }
                Item { width: 1; height: 40 }
                Column {
                    id: fieldColumn
                    width: parent.width
                }
            }
        }
    }
}
