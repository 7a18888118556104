import QtQuick
import Palvenor

// A plan card of the plans tab for one billing cycle: name, price and cycle,
// the allowance and speed tags, the description and "Select". A plan not
// sold for the cycle shows no card and takes no space. A tap on the card
// selects the plan; "Select" buys it.
Item {
    id: card

    property planItem item
    property bool isSelected: false
    property int cycle: SubscriptionBloc.Monthly
    signal tapped()
    signal selectTapped()

    readonly property planCardView view: SubscriptionPageRules.planCard(item, cycle)
    readonly property panelTextView description: SubscriptionPageRules.panelText(item.content)

    visible: view.shown
    implicitHeight: view.shown ? column.implicitHeight + 40 : 0

    Box {
        objectName: "planCardFace"
        anchors.fill: parent
        radius: 24
        hasGradient: card.isSelected
        gradientStart: Theme.brand.primaryWithOpacity(0.15)
        gradientEnd: Theme.brand.primaryWithOpacity(0.05)
        color: card.isSelected ? "transparent" : Theme.colors.bgCardWithOpacity(0.6)
        borderColor: card.isSelected ? Theme.brand.primary : Theme.colors.borderWithOpacity(0.6)
        borderWidth: card.isSelected ? 2 : 1
        Behavior on borderWidth { NumberAnimation { duration: 200 } }
    }

    MouseArea {
        objectName: card.objectName + "Area"
        anchors.fill: parent
        onClicked: card.tapped()
    }

    Column {
        id: column
        x: 20
        y: 20
        width: card.width - 40
        spacing: 12

        Item {
            width: parent.width
            height: Math.max(name.implicitHeight, priceColumn.implicitHeight)
            StyledText {
                id: name
                objectName: "planName"
                anchors.left: parent.left
                anchors.right: priceColumn.left
                anchors.rightMargin: 12
                text: card.item.name
                textFormat: Text.PlainText
                textStyle: Theme.text.h4
                wrapMode: Text.Wrap
            }
            Column {
                id: priceColumn
                anchors.right: parent.right
                StyledText {
                    objectName: "planPrice"
                    anchors.right: parent.right
                    text: card.view.priceText
                    textFormat: Text.PlainText
                    textStyle: Theme.text.h3
                    color: Theme.brand.primary
                }
                StyledText {
                    objectName: "planCycle"
                    anchors.right: parent.right
                    text: "/" + L10n.t(SubscriptionPageRules.cycleNameKey(card.cycle))
                    textFormat: Text.PlainText
                    textStyle: Theme.text.caption
                }
            }
        }

        Flow {
            width: parent.width
            spacing: 8
            SubscriptionTag {
                objectName: "planAllowance"
                icon: Icons.dataUsage
                label: card.view.allowanceText
            }
            SubscriptionTag {
                objectName: "planSpeed"
                icon: Icons.speed
                label: card.view.unlimitedSpeed ? L10n.t("subscriptionNoSpeedLimit") : card.view.speedText
                tone: card.view.unlimitedSpeed ? Theme.brand.success : Theme.brand.primary
            }
        }

        Box {
            visible: !card.description.empty
            width: parent.width
            height: visible ? descriptionText.implicitHeight + 24 : 0
            radius: 12
            color: Theme.brand.primaryWithOpacity(0.06)
            SubscriptionPanelText {
                id: descriptionText
                objectName: "planDescription"
                x: 12
                y: 12
                width: parent.width - 24
                source: card.item.content
                lineHeight: 1.5
                extraCss: "p { margin-bottom: 6px; } h3 { font-size: 14px; font-weight: 600; margin-top: 4px; margin-bottom: 6px; }"
                          + " ul { margin-left: 4px; } li { margin-bottom: 4px; font-size: 13px; }"
            }
        }

        SubscriptionButton {
            objectName: "planSelect"
            width: parent.width
            label: L10n.t("subscriptionSelect")
            plain: !card.isSelected
            onClicked: card.selectTapped()
        }
    }
}
