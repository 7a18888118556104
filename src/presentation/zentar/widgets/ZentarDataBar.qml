import QtQuick
import Palvenor

// Used and total texts over a thin track whose fill covers the used share.
// The fill is red above 0.9, yellow above 0.7 and brand primary otherwise,
// judged on the fraction as given; its width holds the fraction between 0
// and 1.
Item {
    id: bar
    objectName: "zentarDataBar"

    property real fraction: 0
    property string usedText
    property string totalText

    readonly property color fillColor: ZentarKit.dataBarColor(fraction, Theme.brand.primary)
    readonly property real fillShare: ZentarKit.dataBarFill(fraction)

    width: parent ? parent.width : implicitWidth
    implicitWidth: 240
    implicitHeight: texts.height + 8 + track.height

    Item {
        id: texts
        width: parent.width
        height: Math.max(used.implicitHeight, total.implicitHeight)
        StyledText {
            id: used
            objectName: "zentarDataBarUsed"
            anchors.left: parent.left
            text: bar.usedText
            textFormat: Text.PlainText
            textStyle: ZentarKit.text.dataUsed
        }
        StyledText {
            id: total
            objectName: "zentarDataBarTotal"
            anchors.right: parent.right
            text: bar.totalText
            textFormat: Text.PlainText
            textStyle: ZentarKit.text.dataTotal
        }
    }

    Rectangle {
        id: track
        objectName: "zentarDataBarTrack"
        anchors.top: texts.bottom
        anchors.topMargin: 8
        width: parent.width
        height: 4
        radius: 2
        color: Theme.colors.borderWithOpacity(0.2)

        Rectangle {
            objectName: "zentarDataBarFill"
            width: track.width * bar.fillShare
            height: parent.height
            radius: 2
            color: bar.fillColor
            Behavior on color { ColorAnimation { duration: ZentarKit.transition } }
        }
    }
}
