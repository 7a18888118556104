import QtQuick
import Palvenor

// A small brand bar and the title upper-cased, with 12 units below.
Item {
    id: header
    objectName: "zentarSectionHeader"

    property string title

    width: parent ? parent.width : implicitWidth
    implicitWidth: bar.width + 8 + titleText.implicitWidth
    implicitHeight: Math.max(bar.height, titleText.implicitHeight) + 12

    Rectangle {
        id: bar
        width: 3
        height: 14
        radius: 1.5
        antialiasing: true
        anchors.verticalCenter: titleText.verticalCenter
        color: Theme.brand.primary
    }
    StyledText {
        id: titleText
        objectName: "zentarSectionHeaderTitle"
        anchors.left: bar.right
        anchors.leftMargin: 8
        anchors.right: parent.right
        elide: Text.ElideRight
        text: header.title.toUpperCase()
        textFormat: Text.PlainText
        textStyle: ZentarKit.text.sectionHeader
    }
}
