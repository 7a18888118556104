import QtQuick
import Palvenor

// A plan card of the plan purchase screen: selection mark, name, allowance
// and speed, the monthly price (whatever period is chosen), the description
// and the "Popular" or "Best Value" badge. A tap anywhere selects the plan.
PlanCardBase {
    id: card

    property planItem item
    property purchasePlanCardView view
    readonly property bool hasBadge: view.badge !== PurchaseStates.NoBadge
    readonly property bool popular: view.badge === PurchaseStates.Popular

    radius: 20
    spacing: 10
    nameSpacing: 6
    glow: true
    selectedStart: Theme.brand.primaryWithOpacity(0.08)
    selectedEnd: Theme.brand.primaryWithOpacity(0.08)
    plainColor: Theme.colors.bgCardWithOpacity(0.8)
    name: view.name
    priceText: view.priceText
    priceSuffix: L10n.t("plansPerMonth")
    suffixName: "planPerMonth"
    priceTopMargin: badge.visible ? badge.height + 4 : 0

    leading: Box {
        objectName: "planCardMark"
        y: 2
        width: 22
        height: 22
        radius: 11
        color: card.selected ? Theme.brand.primary : "transparent"
        borderColor: card.selected ? Theme.brand.primary : Theme.colors.borderWithOpacity(1)
        borderWidth: 2
        Icon {
            anchors.centerIn: parent
            visible: card.selected
            name: Icons.check
            size: 14
            color: Theme.brand.onPrimary
        }
    }

    nameDetails: [
        StyledText {
            objectName: "planAllowance"
            text: card.view.allowanceText
            textFormat: Text.PlainText
            textStyle: Theme.text.body
            color: Theme.colors.textSecondary
        },
        StyledText {
            objectName: "planSpeed"
            text: card.view.speedText
            textFormat: Text.PlainText
            textStyle: Theme.text.caption
            color: card.view.unlimitedSpeed ? Theme.brand.success : Theme.colors.textSecondary
        }
    ]

    Divider {
        visible: description.text !== ""
        width: parent.width
    }
    SubscriptionPanelText {
        id: description
        objectName: "planDescription"
        visible: text !== ""
        width: parent.width
        topPadding: 8
        pixelSize: 12
        source: card.item.content
        extraCss: "body { font-size: 12px; } p { margin-bottom: 2px; } li { font-size: 12px; }"
                  + " ul, ol { margin-left: 8px; padding: 0; }"
    }

    overlay: Box {
        id: badge
        objectName: "planBadge"
        visible: card.hasBadge
        x: card.width - width
        y: 0
        width: badgeText.implicitWidth + 20
        height: badgeText.implicitHeight + 8
        topRightRadius: 20
        bottomLeftRadius: 12
        color: card.popular ? Theme.brand.primary : Theme.brand.success
        StyledText {
            id: badgeText
            objectName: "planBadgeText"
            anchors.centerIn: parent
            text: card.hasBadge ? L10n.t(card.popular ? "plansPopular" : "plansBestValue") : ""
            textFormat: Text.PlainText
            textStyle: Theme.text.caption
            color: Theme.brand.onPrimary
            font.weight: Font.DemiBold
        }
    }
}
