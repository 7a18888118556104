import QtQuick
import Palvenor

// One option of a Zentar sheet: 20 units inset across and 16 down, a thin
// bottom border, the whole row tappable. The content goes in `content`; a
// check mark stands at the end of the current option.
Item {
    id: option
    objectName: "zentarSheetOption"

    default property alias content: holder.data
    property bool current: false
    signal tapped()

    width: parent ? parent.width : implicitWidth
    implicitHeight: holder.childrenRect.height + 32

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.textPrimary
        opacity: area.pressed ? 0.06 : 0
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 0.5
        color: Theme.colors.borderWithOpacity(0.15)
    }
    Item {
        id: holder
        x: 20
        y: 16
        width: parent.width - 40 - (check.visible ? check.width + 12 : 0)
        height: parent.height - 32
    }
    Icon {
        id: check
        objectName: "zentarSheetOptionCheck"
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        visible: option.current
        name: ZentarIcons.check
        size: 16
        color: Theme.brand.primary
    }
    MouseArea {
        id: area
        objectName: "zentarSheetOptionArea"
        anchors.fill: parent
        onClicked: option.tapped()
    }
}
