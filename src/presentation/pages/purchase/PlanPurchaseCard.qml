import QtQuick
import Palvenor

// A plan card of the plan purchase screen: selection mark, name, allowance
// and speed, the monthly price (whatever period is chosen), the description
// and the "Popular" or "Best Value" badge. A tap anywhere selects the plan.
Item {
    id: card

    property planItem item
    property purchasePlanCardView view
    property bool selected: false
    signal tapped()

    implicitHeight: column.implicitHeight + 40

    SoftShadow {
        anchors.fill: face
        visible: card.selected
        cornerRadius: 20
        blur: 16
        color: Theme.brand.primaryWithOpacity(0.3)
    }

    Box {
        id: face
        objectName: "planCardFace"
        anchors.fill: parent
        radius: 20
        color: card.selected ? Theme.brand.primaryWithOpacity(0.08) : Theme.colors.bgCardWithOpacity(0.8)
        borderColor: card.selected ? Theme.brand.primary : Theme.colors.borderWithOpacity(0.6)
        borderWidth: card.selected ? 2 : 1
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
        spacing: 10

        Item {
            width: parent.width
            height: Math.max(nameColumn.implicitHeight, priceColumn.implicitHeight)

            Box {
                id: mark
                objectName: "planCardMark"
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.topMargin: 2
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

            Column {
                id: nameColumn
                anchors.left: mark.right
                anchors.leftMargin: 12
                anchors.right: priceColumn.left
                anchors.rightMargin: 12
                spacing: 6
                StyledText {
                    objectName: "planName"
                    width: parent.width
                    text: card.view.name
                    textFormat: Text.PlainText
                    textStyle: Theme.text.h4
                    wrapMode: Text.Wrap
                }
                StyledText {
                    objectName: "planAllowance"
                    text: card.view.allowanceText
                    textFormat: Text.PlainText
                    textStyle: Theme.text.body
                    color: Theme.colors.textSecondary
                }
                StyledText {
                    objectName: "planSpeed"
                    text: card.view.speedText
                    textFormat: Text.PlainText
                    textStyle: Theme.text.caption
                    color: card.view.unlimitedSpeed ? Theme.brand.success : Theme.colors.textSecondary
                }
            }

            Column {
                id: priceColumn
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.topMargin: badge.visible ? badge.height + 4 : 0
                StyledText {
                    objectName: "planPrice"
                    anchors.right: parent.right
                    text: card.view.priceText
                    textFormat: Text.PlainText
                    textStyle: Theme.text.h3
                    color: Theme.brand.primary
                }
                StyledText {
                    objectName: "planPerMonth"
                    anchors.right: parent.right
                    text: L10n.t("plansPerMonth")
                    textFormat: Text.PlainText
                    textStyle: Theme.text.caption
                }
            }
        }

        Rectangle {
            visible: description.text !== ""
            width: parent.width
            height: 1
            color: Theme.colors.borderWithOpacity(0.6)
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
    }

    Box {
        id: badge
        objectName: "planBadge"
        readonly property bool popular: card.view.badge === "popular"
        visible: card.view.badge !== ""
        anchors.right: parent.right
        anchors.top: parent.top
        width: badgeText.implicitWidth + 20
        height: badgeText.implicitHeight + 8
        topRightRadius: 20
        bottomLeftRadius: 12
        color: popular ? Theme.brand.primary : Theme.brand.success
        StyledText {
            id: badgeText
            objectName: "planBadgeText"
            anchors.centerIn: parent
            text: badge.visible ? L10n.t(badge.popular ? "plansPopular" : "plansBestValue") : ""
            textFormat: Text.PlainText
            textStyle: Theme.text.caption
            color: Theme.brand.onPrimary
            font.weight: Font.DemiBold
        }
    }
}
