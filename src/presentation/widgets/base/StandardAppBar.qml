import QtQuick
import Palvenor

// The toolkit-style top bar of the plain screens: a back arrow that pops
// the current page (or does what `onBackRequested` says instead, with
// `handlesBack`) and the title beside it, not centred, in the theme's app
// bar style (Theme.data.appBar: the title in titleLarge and the foreground,
// the back arrow in the bar's icon colour). The bar
// itself is flat: it shows the page colour beneath it, so content scrolled
// under it stays hidden. With `hairline` a thin divider runs along its foot.
Rectangle {
    id: bar
    objectName: "standardAppBar"

    property string title
    readonly property appBarStyle themeStyle: Theme.data.appBar
    property color foregroundColor: themeStyle.foreground
    property color iconColor: themeStyle.iconColor
    property var titleStyle: themeStyle.titleStyle
    property bool hairline: false
    // The prefix of the names tests find the back button and title by.
    property string namePrefix: "standardAppBar"
    // Set to handle the back arrow here; unset, it pops the page.
    property bool handlesBack: false
    signal backRequested()

    width: parent ? parent.width : implicitWidth
    implicitWidth: 360
    implicitHeight: 56
    color: Theme.colors.bgPrimary

    Item {
        id: back
        objectName: bar.namePrefix + "Back"
        x: 4
        width: 48
        height: 48
        anchors.verticalCenter: parent.verticalCenter

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: bar.iconColor
            opacity: backArea.pressed ? 0.12 : 0
        }
        Icon {
            objectName: bar.namePrefix + "BackIcon"
            anchors.centerIn: parent
            name: Icons.arrowBack
            size: 24
            color: bar.iconColor
        }
        MouseArea {
            id: backArea
            objectName: bar.namePrefix + "BackArea"
            anchors.fill: parent
            onClicked: {
                if (bar.handlesBack)
                    bar.backRequested()
                else
                    AppRouter.pop()
            }
        }
    }

    StyledText {
        objectName: bar.namePrefix + "Title"
        anchors.left: back.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        text: bar.title
        textFormat: Text.PlainText
        textStyle: bar.titleStyle
        color: bar.foregroundColor
    }

    Rectangle {
        objectName: bar.namePrefix + "Hairline"
        visible: bar.hairline
        anchors.bottom: parent.bottom
        width: parent.width
        height: Theme.data.divider.thickness
        color: Theme.data.divider.color
    }
}
