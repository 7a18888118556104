import QtQuick
import Palvenor

// The plan card both plan lists build on: a rounded face that shows whether
// the plan is selected, a header with the plan's name at the left and its
// price over a suffix at the right, and the caller's rows under it. A tap
// anywhere on the card emits tapped(); a button among the rows keeps its own
// taps. The looks come through the properties; each screen passes its own.
//
// The selected and the plain face are drawn one over the other and cross
// fade, so the tint and the border change together; `changeDuration` 0
// switches at once.
Item {
    id: card

    // Rows under the header.
    default property alias content: column.data
    // Lines under the name (allowance, speed), and an item before the name
    // (a selection mark).
    property alias nameDetails: nameColumn.data
    property Item leading: null
    // Items laid over the whole card (a badge in a corner).
    property alias overlay: overlayHolder.data

    property bool selected: false
    property string name
    property string priceText
    property string priceSuffix
    // The name tests find the suffix by.
    property string suffixName: "planPriceSuffix"
    // Room above the price column (for a badge over the corner).
    property real priceTopMargin: 0
    signal tapped()

    property real radius: 24
    property real padding: 20
    property real spacing: 12
    property real nameSpacing: 0
    // The selected face: a tint from start to end (top-left to bottom-right),
    // a border and, with `glow`, a soft glow in the border colour.
    property color selectedStart: Theme.brand.primaryWithOpacity(0.15)
    property color selectedEnd: Theme.brand.primaryWithOpacity(0.05)
    property color selectedBorder: Theme.brand.primary
    property real selectedBorderWidth: 2
    property bool glow: false
    // The plain face.
    property color plainColor: Theme.colors.bgCardWithOpacity(0.6)
    property color plainBorder: Theme.colors.borderWithOpacity(0.6)
    property real plainBorderWidth: 1
    property int changeDuration: 0

    property var nameStyle: Theme.text.h4
    property var priceStyle: Theme.text.h3
    property color priceColor: Theme.brand.primary
    property var suffixStyle: Theme.text.caption

    readonly property real _selectedness: selected ? 1 : 0
    // The height of the header, the rows and the padding.
    readonly property real contentHeight: column.implicitHeight + 2 * padding

    implicitHeight: contentHeight

    SoftShadow {
        anchors.fill: parent
        visible: card.glow
        opacity: card._selectedness
        cornerRadius: card.radius
        blur: 16
        color: Theme.withAlpha(card.selectedBorder, 0.3)
    }

    Box {
        objectName: "planCardFace"
        anchors.fill: parent
        radius: card.radius
        color: card.plainColor
        borderColor: card.plainBorder
        borderWidth: card.plainBorderWidth
        opacity: 1 - selectedFace.opacity
    }
    Box {
        id: selectedFace
        objectName: "planCardSelectedFace"
        anchors.fill: parent
        radius: card.radius
        hasGradient: true
        gradientStart: card.selectedStart
        gradientEnd: card.selectedEnd
        borderColor: card.selectedBorder
        borderWidth: card.selectedBorderWidth
        opacity: card._selectedness
        visible: opacity > 0
        Behavior on opacity {
            enabled: card.changeDuration > 0
            NumberAnimation { duration: card.changeDuration }
        }
    }

    MouseArea {
        objectName: card.objectName + "Area"
        anchors.fill: parent
        onClicked: card.tapped()
    }

    Column {
        id: column
        x: card.padding
        y: card.padding
        width: card.width - 2 * card.padding
        spacing: card.spacing

        Item {
            width: parent.width
            height: Math.max(leadingSlot.height, nameColumn.implicitHeight,
                             priceColumn.implicitHeight + card.priceTopMargin)

            Item {
                id: leadingSlot
                width: card.leading ? card.leading.width : 0
                height: card.leading ? card.leading.height : 0
            }

            Column {
                id: nameColumn
                anchors.left: leadingSlot.right
                anchors.leftMargin: card.leading ? 12 : 0
                anchors.right: priceColumn.left
                anchors.rightMargin: 12
                spacing: card.nameSpacing
                StyledText {
                    objectName: "planName"
                    width: parent.width
                    text: card.name
                    textFormat: Text.PlainText
                    textStyle: card.nameStyle
                    wrapMode: Text.Wrap
                }
            }

            Column {
                id: priceColumn
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.topMargin: card.priceTopMargin
                StyledText {
                    objectName: "planPrice"
                    anchors.right: parent.right
                    text: card.priceText
                    textFormat: Text.PlainText
                    textStyle: card.priceStyle
                    color: card.priceColor
                }
                StyledText {
                    objectName: card.suffixName
                    anchors.right: parent.right
                    text: card.priceSuffix
                    textFormat: Text.PlainText
                    textStyle: card.suffixStyle
                }
            }
        }
    }

    Item {
        id: overlayHolder
        anchors.fill: parent
    }

    function placeLeading() {
        if (leading)
            leading.parent = leadingSlot
    }
    onLeadingChanged: placeLeading()
    Component.onCompleted: placeLeading()
}
