import QtQuick
import Palvenor

// One node: latency bars, its name and a second line (type, latency, rate),
// and a star. Connected rows are green, the selected row has the brand's
// frame. The star takes its own taps; the rest of the row selects.
Item {
    id: row
    property string title
    // ZentarServerRows.Look.
    property int look: ZentarServerRows.Plain
    property bool favorite: false
    property string typeText
    property bool latencySeparator: false
    property string latencyText
    property color latencyColor: ZentarKit.successGreen
    property string rateText
    property int litBars: 0
    property color barColor: ZentarKit.successGreen
    property bool lastInCountry: false
    signal tapped()
    signal starTapped()

    readonly property bool connected: look === ZentarServerRows.Connected
    readonly property bool selected: look === ZentarServerRows.Selected

    implicitHeight: 60 + (lastInCountry ? 0 : 8)

    Rectangle {
        id: frame
        objectName: "serverFrame"
        width: parent.width
        height: 60
        radius: 8
        border.width: 0.5
        border.color: row.connected ? Theme.withAlpha(ZentarKit.successGreen, 0.4)
                    : row.selected ? Theme.brand.primaryWithOpacity(0.4)
                    : Theme.colors.borderWithOpacity(0.15)
        color: row.connected ? Theme.withAlpha(ZentarKit.successGreen, 0.06)
             : row.selected ? Theme.brand.primaryWithOpacity(0.04)
             : Theme.colors.bgCardWithOpacity(0.3)

        // The press reaction over the row's shape.
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Theme.colors.textPrimary
            opacity: rowArea.pressed ? 0.06 : 0
            Behavior on opacity { NumberAnimation { duration: 120 } }
        }
        MouseArea {
            id: rowArea
            objectName: "serverArea"
            anchors.fill: parent
            onClicked: row.tapped()
        }

        ZentarLatencyIndicator {
            id: bars
            objectName: "serverBars"
            anchors.left: parent.left
            anchors.leftMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            litBars: row.litBars
            litColor: row.barColor
        }

        Column {
            anchors.left: bars.right
            anchors.leftMargin: 14
            anchors.right: star.left
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            spacing: 3
            Row {
                width: parent.width
                spacing: 6
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.connected
                    width: 6
                    height: 6
                    radius: 3
                    color: ZentarKit.successGreen
                }
                StyledText {
                    objectName: "serverName"
                    width: parent.width - (row.connected ? 12 : 0)
                    text: row.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    textStyle: ZentarKit.servers.rowName
                    color: row.connected ? ZentarKit.successGreen : ZentarKit.servers.rowName.color
                }
            }
            Row {
                spacing: 4
                StyledText {
                    objectName: "serverType"
                    visible: row.typeText !== ""
                    text: row.typeText
                    textFormat: Text.PlainText
                    textStyle: ZentarKit.servers.rowType
                }
                StyledText {
                    visible: row.latencySeparator
                    text: "·"
                    textFormat: Text.PlainText
                    textStyle: ZentarKit.servers.rowSeparator
                }
                StyledText {
                    objectName: "serverLatency"
                    visible: row.latencyText !== ""
                    text: row.latencyText
                    textFormat: Text.PlainText
                    textStyle: ZentarKit.servers.rowLatency
                    color: row.latencyColor
                }
                StyledText {
                    visible: row.rateText !== ""
                    text: "·"
                    textFormat: Text.PlainText
                    textStyle: ZentarKit.servers.rowSeparator
                }
                StyledText {
                    objectName: "serverRate"
                    visible: row.rateText !== ""
                    text: row.rateText
                    textFormat: Text.PlainText
                    textStyle: ZentarKit.servers.rowRate
                }
            }
        }

        Item {
            id: star
            objectName: "serverStar"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 28
            height: 28
            Icon {
                anchors.centerIn: parent
                name: row.favorite ? Icons.star : Icons.starBorder
                size: 20
                color: row.favorite ? Theme.brand.primary : Theme.withAlpha(Theme.colors.textTertiary, 0.3)
            }
            MouseArea {
                anchors.fill: parent
                onClicked: row.starTapped()
            }
        }
    }
}
