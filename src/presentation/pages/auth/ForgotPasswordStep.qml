import QtQuick
import Palvenor

// One step of the password reset's vertical stepper: the header (a circle
// with the number, or a check mark once the step is done; the title and the
// subtitle) and, for the current step only, its content beside the line
// that joins the steps. Headers take no taps.
Item {
    id: step

    property int number
    property int current
    property string title
    property string subtitle
    property bool last: false
    default property alias content: body.data

    readonly property bool active: current >= number
    readonly property bool complete: current > number
    readonly property bool shown: current === number

    width: parent ? parent.width : implicitWidth
    implicitHeight: header.height + (shown ? body.childrenRect.height + 24 : 0) + (last ? 0 : 16)

    Row {
        id: header
        objectName: "forgotStepHeader" + step.number
        spacing: 12
        height: Math.max(circle.height, titles.implicitHeight)

        Rectangle {
            id: circle
            objectName: "forgotStepCircle" + step.number
            anchors.verticalCenter: parent.verticalCenter
            width: 28
            height: 28
            radius: 14
            color: step.active ? Theme.brand.primary : Theme.colors.borderWithOpacity(0.9)

            StyledText {
                anchors.centerIn: parent
                visible: !step.complete
                text: String(step.number + 1)
                textFormat: Text.PlainText
                textStyle: Theme.text.bodySmall
                font.weight: Font.Bold
                color: Theme.brand.onPrimary
            }
            Icon {
                objectName: "forgotStepCheck" + step.number
                anchors.centerIn: parent
                visible: step.complete
                name: Icons.check
                size: 18
                color: Theme.brand.onPrimary
            }
        }

        Column {
            id: titles
            anchors.verticalCenter: parent.verticalCenter
            StyledText {
                text: step.title
                textFormat: Text.PlainText
                textStyle: Theme.text.bodyMedium
                font.weight: step.shown ? Font.DemiBold : Font.Medium
                color: step.active ? Theme.colors.textPrimary : Theme.colors.textTertiary
            }
            StyledText {
                text: step.subtitle
                textFormat: Text.PlainText
                textStyle: Theme.text.caption
                color: Theme.colors.textTertiary
            }
        }
    }

    // The line that joins this step to the next one.
    Rectangle {
        x: 13
        anchors.top: header.bottom
        anchors.topMargin: 4
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 4
        width: 2
        visible: !step.last
        color: Theme.colors.borderWithOpacity(0.8)
    }

    Item {
        id: body
        objectName: "forgotStepBody" + step.number
        visible: step.shown
        x: 40
        y: header.height + 12
        width: step.width - 40
        height: childrenRect.height
    }
}
