import QtQuick
import Palvenor

// A row of the Palvenor about screen: the icon in the brand colour, the
// title and, for a fact, a muted subtitle. A link row (`link`) ends in an
// arrow and takes taps.
Item {
    id: row

    property string icon
    property string title
    property string subtitle
    property bool link: false
    signal tapped()

    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(56, texts.implicitHeight + 16)

    Rectangle {
        anchors.fill: parent
        color: Theme.og.textPrimary
        opacity: area.pressed ? 0.08 : 0
    }
    Icon {
        id: leading
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        name: row.icon
        size: 24
        color: Theme.brand.primary
    }
    Column {
        id: texts
        anchors.left: leading.right
        anchors.leftMargin: 16
        anchors.right: chevron.visible ? chevron.left : parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        StyledText {
            objectName: "palvenorAboutRowTitle"
            width: parent.width
            elide: Text.ElideRight
            text: row.title
            textStyle: Theme.pageText.ogRowTitle
        }
        StyledText {
            width: parent.width
            visible: row.subtitle !== ""
            wrapMode: Text.WordWrap
            text: row.subtitle
            textFormat: Text.PlainText
            textStyle: Theme.pageText.ogRowSubtitle
        }
    }
    Icon {
        id: chevron
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        visible: row.link
        name: Icons.chevronRight
        size: 24
        color: Theme.og.textMuted
    }
    MouseArea {
        id: area
        objectName: "palvenorAboutRowArea"
        anchors.fill: parent
        enabled: row.link
        onClicked: row.tapped()
    }
}
