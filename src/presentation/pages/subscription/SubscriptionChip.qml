import QtQuick
import Palvenor

// A choice chip of the subscription page (billing cycle, order filter):
// selected on the brand gradient with white text, else on the card colour
// with a light border.
Item {
    id: chip

    property string label
    property bool selected: false
    signal tapped()

    implicitWidth: text.implicitWidth + 40
    implicitHeight: 40

    Box {
        anchors.fill: parent
        radius: 20
        hasGradient: chip.selected
        gradientStart: Theme.brand.primaryGradientStart
        gradientEnd: Theme.brand.primaryGradientEnd
        color: chip.selected ? "transparent" : Theme.colors.bgCard
        borderColor: chip.selected ? "transparent" : Theme.colors.borderWithOpacity(0.6)
        borderWidth: chip.selected ? 0 : 1
    }

    StyledText {
        id: text
        anchors.centerIn: parent
        text: chip.label
        textFormat: Text.PlainText
        textStyle: Theme.text.bodyMedium
        font.weight: Font.DemiBold
        color: chip.selected ? Theme.brand.onPrimary : Theme.colors.textPrimary
    }

    MouseArea {
        objectName: chip.objectName + "Area"
        anchors.fill: parent
        onClicked: chip.tapped()
    }
}
