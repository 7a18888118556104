import QtQuick
import Palvenor

// The search field: a magnifier, the text, and a cross that empties it while
// it holds text. Every change of the text is reported at once.
Rectangle {
    id: field
    property alias text: input.text
    property string hint
    signal edited(string text)

    implicitHeight: 44
    radius: 8
    color: Theme.colors.bgCardWithOpacity(0.5)
    border.width: 0.5
    border.color: input.activeFocus ? Theme.brand.primaryWithOpacity(0.5) : Theme.colors.borderWithOpacity(0.3)

    Icon {
        id: magnifier
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        name: Icons.search
        size: 18
        color: Theme.colors.textTertiary
    }
    TextInput {
        id: input
        objectName: field.objectName + "Input"
        anchors.left: magnifier.right
        anchors.leftMargin: 8
        anchors.right: clear.visible ? clear.left : parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        clip: true
        color: ZentarKit.servers.searchInput.color
        font.pixelSize: ZentarKit.servers.searchInput.size
        font.weight: ZentarKit.servers.searchInput.weight
        selectByMouse: true
        selectionColor: Theme.brand.primaryWithOpacity(0.4)
        onTextEdited: field.edited(text)
        StyledText {
            anchors.fill: parent
            visible: input.text.length === 0
            text: field.hint
            textFormat: Text.PlainText
            elide: Text.ElideRight
            textStyle: ZentarKit.servers.searchHint
        }
    }
    Item {
        id: clear
        objectName: field.objectName + "Clear"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 36
        visible: input.text.length > 0
        Icon {
            anchors.centerIn: parent
            name: Icons.close
            size: 16
            color: Theme.colors.textTertiary
        }
        MouseArea {
            anchors.fill: parent
            onClicked: {
                input.text = ""
                field.edited("")
            }
        }
    }
}
