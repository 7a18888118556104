import QtQuick
import Palvenor

// One feature of the about screen's card: the icon in a tinted box, the
// title and a subtitle; a line below unless it is the last row.
Item {
    id: row

    property string icon
    property string title
    property string subtitle
    property bool last: false

    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(42, texts.implicitHeight) + 20 + (last ? 0 : 1)

    Rectangle {
        id: iconBox
        y: 10
        width: 42
        height: 42
        radius: 10
        color: Theme.brand.primaryWithOpacity(0.15)
        Icon {
            anchors.centerIn: parent
            name: row.icon
            size: 22
            color: Theme.brand.primary
        }
    }
    Column {
        id: texts
        anchors.left: iconBox.right
        anchors.leftMargin: 14
        anchors.right: parent.right
        y: 10 + Math.max(0, (42 - implicitHeight) / 2)
        spacing: 2
        StyledText {
            objectName: "aboutFeatureTitle"
            width: parent.width
            wrapMode: Text.WordWrap
            text: row.title
            textStyle: Theme.text.bodyMedium
        }
        StyledText {
            width: parent.width
            wrapMode: Text.WordWrap
            text: row.subtitle
            textStyle: Theme.pageText.aboutFeatureSubtitle
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        visible: !row.last
        color: Theme.colors.borderWithOpacity(0.4)
    }
}
