import QtQuick
import Palvenor

// The home screen's round connect button: brand gradient and glow, green
// once connected; it pulses while a connection starts or stops. It always
// takes taps; the home screen decides what a tap does.
Item {
    id: button
    objectName: "connectButton"

    // The connection holder's status (VpnBloc.Connected, ...).
    property int status: VpnBloc.Disconnected
    property string label
    property real diameter: 160
    signal tapped()

    readonly property bool connected: status === VpnBloc.Connected
    readonly property bool busy: status === VpnBloc.Connecting || status === VpnBloc.Disconnecting
    readonly property bool pulsing: pulseAnimation.running
    property real pulse: 1.0

    width: diameter
    height: diameter
    scale: busy ? pulse : 1.0

    // A new status starts or stops the pulse. The status the button is
    // created with starts nothing, even a busy one: its binding is applied
    // before the button completes, and those changes are let through.
    // Reads `status` itself: `busy` may not have followed yet.
    property bool _created: false
    Component.onCompleted: _created = true
    onStatusChanged: {
        if (!_created)
            return
        if (status === VpnBloc.Connecting || status === VpnBloc.Disconnecting) {
            if (!pulseAnimation.running)
                pulseAnimation.start()
        } else {
            pulseAnimation.stop()
            pulse = 1.0
        }
    }

    SequentialAnimation {
        id: pulseAnimation
        loops: Animation.Infinite
        NumberAnimation {
            target: button
            property: "pulse"
            from: 1.0
            to: 1.1
            duration: 1500
            easing.type: Easing.InOutQuad
        }
        NumberAnimation {
            target: button
            property: "pulse"
            from: 1.1
            to: 1.0
            duration: 1500
            easing.type: Easing.InOutQuad
        }
    }

    SoftShadow {
        anchors.fill: parent
        color: Theme.withAlpha(button.connected ? Theme.brand.success : Theme.brand.primary, 0.4)
        cornerRadius: button.diameter / 2
        blur: 24
        spread: 4
    }

    Box {
        objectName: "connectButtonFace"
        anchors.fill: parent
        radius: button.diameter / 2
        hasGradient: true
        gradientStart: button.connected ? Theme.brand.successGradientStart : Theme.brand.primaryGradientStart
        gradientEnd: button.connected ? Theme.brand.successGradientEnd : Theme.brand.primaryGradientEnd
    }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Theme.brand.onPrimary
        opacity: area.pressed ? 0.12 : 0
    }

    Column {
        anchors.centerIn: parent
        spacing: button.diameter * 0.03
        Icon {
            objectName: "connectButtonIcon"
            anchors.horizontalCenter: parent.horizontalCenter
            name: button.connected ? Icons.shield : Icons.bolt
            size: button.diameter / 4
            color: Theme.brand.onPrimary
        }
        Text {
            objectName: "connectButtonLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            text: button.label
            color: Theme.brand.onPrimary
            font.pixelSize: button.diameter / 10
            font.weight: Font.DemiBold
            textFormat: Text.PlainText
        }
    }

    MouseArea {
        id: area
        objectName: "connectButtonArea"
        anchors.fill: parent
        onClicked: button.tapped()
    }
}
