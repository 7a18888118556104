import QtQuick
import Palvenor

// The plan purchase screen's current-plan box: name and badge, expiry,
// speed and reset day, usage with its bar, what remains, and the plan's
// description.
Box {
    id: box

    property purchaseCurrentPlanView view

    implicitHeight: column.implicitHeight + 40
    radius: 20
    color: Theme.colors.bgCardWithOpacity(0.8)
    borderColor: Theme.colors.borderWithOpacity(0.6)
    borderWidth: 1

    component InfoRow: Row {
        id: row
        property string icon
        property string label
        property string value
        spacing: 8
        // The icon beside the first line; a long line wraps at a word.
        width: parent ? parent.width : implicitWidth
        Icon {
            y: (Math.round(Theme.text.body.size * Theme.text.body.height) - height) / 2
            name: row.icon
            size: 16
            color: Theme.colors.textSecondary
        }
        StyledText {
            width: row.width - 16 - row.spacing
            wrapMode: Text.WordWrap
            text: row.label + ": " + row.value
            textFormat: Text.PlainText
            textStyle: Theme.text.body
            color: Theme.colors.textSecondary
        }
    }

    Column {
        id: column
        x: 20
        y: 20
        width: box.width - 40
        spacing: 12

        Item {
            width: parent.width
            height: Math.max(planName.implicitHeight, badge.height)
            StyledText {
                id: planName
                objectName: "currentPlanName"
                anchors.left: parent.left
                anchors.right: badge.left
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: box.view.name
                textFormat: Text.PlainText
                textStyle: Theme.text.h4
                color: Theme.brand.primary
                elide: Text.ElideRight
            }
            Box {
                id: badge
                objectName: "currentPlanBadge"
                readonly property color tone: box.view.expired ? Theme.brand.error : Theme.brand.success
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: badgeText.implicitWidth + 16
                height: badgeText.implicitHeight + 8
                radius: 8
                color: Theme.withAlpha(tone, 0.15)
                StyledText {
                    id: badgeText
                    objectName: "currentPlanBadgeText"
                    anchors.centerIn: parent
                    text: L10n.t(box.view.expired ? "plansBadgeExpired" : "plansBadgeActive")
                    textFormat: Text.PlainText
                    textStyle: Theme.text.caption
                    color: badge.tone
                }
            }
        }

        InfoRow {
            objectName: "currentPlanExpiry"
            icon: Icons.event
            label: L10n.t("plansExpires")
            value: box.view.expiryText
        }
        InfoRow {
            objectName: "currentPlanSpeed"
            icon: Icons.speed
            label: L10n.t("plansSpeedLimit")
            value: box.view.speedText
        }
        InfoRow {
            objectName: "currentPlanReset"
            visible: box.view.hasResetDay
            icon: Icons.autorenew
            label: L10n.t("plansResetDate")
            value: box.view.resetText
        }

        Item {
            width: parent.width
            height: usageLabel.implicitHeight
            StyledText {
                id: usageLabel
                anchors.left: parent.left
                text: L10n.t("plansDataUsage")
                textFormat: Text.PlainText
                textStyle: Theme.text.bodyMedium
            }
            StyledText {
                objectName: "currentPlanUsage"
                anchors.right: parent.right
                text: box.view.usageText
                textFormat: Text.PlainText
                textStyle: Theme.text.bodyMedium
                color: Theme.colors.textSecondary
            }
        }
        Box {
            objectName: "currentPlanTrack"
            width: parent.width
            height: 8
            radius: 4
            color: Theme.data.progressIndicator.linearTrackColor
            Box {
                objectName: "currentPlanBar"
                width: parent.width * box.view.fill
                height: parent.height
                radius: 4
                color: box.view.barColor
            }
        }
        StyledText {
            objectName: "currentPlanRemaining"
            text: L10n.t("plansRemaining") + ": " + box.view.remainingText
            textFormat: Text.PlainText
            textStyle: Theme.text.body
            color: Theme.colors.textSecondary
        }

        Divider {
            visible: details.text !== ""
            width: parent.width
        }
        StyledText {
            visible: details.text !== ""
            text: L10n.t("plansPlanDetails")
            textFormat: Text.PlainText
            textStyle: Theme.text.bodyMedium
        }
        SubscriptionPanelText {
            id: details
            objectName: "currentPlanDetails"
            visible: text !== ""
            width: parent.width
            source: box.view.details
            extraCss: "body { font-size: 13px; } p { margin-bottom: 4px; } li { font-size: 13px; }"
        }
    }
}
