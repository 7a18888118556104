import QtQuick
import Palvenor

// A plan card of the plans tab for one billing cycle: name, price and cycle,
// the allowance and speed tags, the description and "Select". A plan not
// sold for the cycle shows no card and takes no space. A tap on the card
// selects the plan; "Select" buys it.
PlanCardBase {
    id: card

    property planItem item
    property bool isSelected: false
    property int cycle: SubscriptionBloc.Monthly
    signal selectTapped()

    readonly property planCardView view: SubscriptionPageRules.planCard(item, cycle)
    readonly property panelTextView description: SubscriptionPageRules.panelText(item.content)

    visible: view.shown
    implicitHeight: view.shown ? contentHeight : 0
    selected: isSelected
    radius: 24
    changeDuration: 200
    name: item.name
    priceText: view.priceText
    priceSuffix: "/" + L10n.t(SubscriptionPageRules.cycleNameKey(cycle))
    suffixName: "planCycle"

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
