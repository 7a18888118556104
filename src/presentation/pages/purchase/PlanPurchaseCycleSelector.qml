import QtQuick
import Palvenor

// Delegates here read the enclosing item by its id. Qt 6.4's qmllint cannot
// check that (it needs `pragma ComponentBehavior: Bound`, from Qt 6.5), so
// its unqualified-access check is off in this file.
// qmllint disable unqualified

// The billing periods the plan is sold for, monthly first, each with its
// price; the chosen one is marked. Nothing for a plan sold for neither.
Column {
    id: selector

    property planItem plan
    property string periodKey
    signal chosen(string key)

    spacing: 10

    Repeater {
        model: PurchaseScreens.periodKeys(selector.plan)
        delegate: Item {
            id: option
            required property string modelData
            readonly property bool marked: option.modelData === selector.periodKey
            objectName: "periodOption_" + option.modelData
            width: selector.width
            height: 56

            Box {
                anchors.fill: parent
                radius: 14
                color: option.marked ? Theme.brand.primaryWithOpacity(0.08) : Theme.colors.bgCardWithOpacity(0.8)
                borderColor: option.marked ? Theme.brand.primary : Theme.colors.borderWithOpacity(0.6)
                borderWidth: option.marked ? 2 : 1
            }
            Box {
                id: mark
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                radius: 10
                borderColor: option.marked ? Theme.brand.primary : Theme.colors.borderWithOpacity(1)
                borderWidth: 2
                Box {
                    anchors.centerIn: parent
                    visible: option.marked
                    width: 10
                    height: 10
                    radius: 5
                    color: Theme.brand.primary
                }
            }
            StyledText {
                objectName: "periodLabel"
                anchors.left: mark.right
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: PurchaseScreens.periodLabel(option.modelData, L10n.language)
                textFormat: Text.PlainText
                textStyle: Theme.text.bodyMedium
            }
            StyledText {
                objectName: "periodPrice"
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                text: PurchaseScreens.periodPrice(selector.plan, option.modelData)
                textFormat: Text.PlainText
                textStyle: Theme.text.h4
                color: Theme.brand.primary
            }
            MouseArea {
                objectName: option.objectName + "Area"
                anchors.fill: parent
                onClicked: selector.chosen(option.modelData)
            }
        }
    }
}
