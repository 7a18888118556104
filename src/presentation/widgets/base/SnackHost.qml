import QtQuick
import Palvenor

// The window's snack bars: one at a time, floating at the bottom (above the
// tab shell's bar while one shows, Snacks.bottomInset), the next one after
// the current one goes, in the theme's snack-bar style. Place it once over
// the window's content. Only the bar itself takes clicks (a tap hides it);
// everything beside it reaches the page below.
Item {
    id: host
    objectName: "snackHost"
    z: 1000

    readonly property string currentText: current ? current.text : ""
    readonly property int pending: queue.length
    property var current: null
    property var queue: []
    property real bottomMargin: 16 + Snacks.bottomInset

    function enqueue(text: string, background: color, textColor: color, duration: int) {
        const snack = { text: text, background: background, textColor: textColor, duration: duration }
        if (current === null) {
            current = snack
            timer.restart()
        } else {
            queue = queue.concat([snack])
        }
    }

    function hideCurrent() {
        timer.stop()
        if (queue.length > 0) {
            current = queue[0]
            queue = queue.slice(1)
            timer.restart()
        } else {
            current = null
        }
    }

    Connections {
        target: Snacks
        function onRequested(text, background, textColor, duration) {
            host.enqueue(text, background, textColor, duration)
        }
        function onHideRequested() {
            host.hideCurrent()
        }
    }

    Timer {
        id: timer
        interval: host.current ? host.current.duration : 4000
        onTriggered: host.hideCurrent()
    }

    Box {
        id: bar
        objectName: "snackBar"
        visible: host.current !== null
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        anchors.bottomMargin: host.bottomMargin
        height: label.implicitHeight + 28
        readonly property var style: Theme.data.snackBar
        radius: style.radius
        color: !host.current || host.current.background.a === 0 ? style.background : host.current.background
        borderColor: style.borderColor
        borderWidth: style.borderWidth

        StyledText {
            id: label
            objectName: "snackBarText"
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            text: host.currentText
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            textStyle: bar.style.contentStyle
            color: !host.current || host.current.textColor.a === 0 ? textStyle.color : host.current.textColor
        }

        MouseArea {
            objectName: "snackBarArea"
            anchors.fill: parent
            onClicked: host.hideCurrent()
        }
    }
}
