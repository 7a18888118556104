import QtQuick
import Palvenor

// Delegates here read the enclosing item by its id. Qt 6.4's qmllint cannot
// check that (it needs `pragma ComponentBehavior: Bound`, from Qt 6.5), so
// its unqualified-access check is off in this file.
// qmllint disable unqualified

// Invitations: the user's code with copy, share and a new code, the
// commission figures and how inviting works. English in every language but
// the error message.
RoutedPage {
    id: page
    objectName: "invitePage"

    // The system clipboard unless a test gives a double.
    property Clipboard clipboard: Clipboard
    // The route's own holder: from HolderFactory unless a test gives one.
    property InviteBloc inviteHolder: null

    readonly property int kind: inviteHolder !== null ? inviteHolder.kind : InviteBloc.Initial
    readonly property bool hasCode: kind === InviteBloc.Loaded && inviteHolder.hasInviteCode

    Component.onCompleted: {
        if (inviteHolder === null)
            inviteHolder = HolderFactory.inviteHolder(page)
    }

    function copyCode() {
        if (!hasCode)
            return
        clipboard.text = inviteHolder.inviteCode
        Snacks.showPlain(L10n.t("inviteCopied"))
    }

    function shareCode() {
        if (hasCode)
            Snacks.showPlain(L10n.t("inviteShareText") + " " + inviteHolder.inviteCode)
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.bgPrimary
    }

    ToolkitAppBar {
        id: appBar
        objectName: "inviteAppBar"
        title: L10n.t("inviteTitle")
        router: page.router
    }

    Item {
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        Spinner {
            objectName: "inviteLoading"
            anchors.centerIn: parent
            width: 36
            height: 36
            strokeWidth: 3
            color: Theme.brand.primary
            visible: page.kind === InviteBloc.Loading || page.kind === InviteBloc.Generating
        }

        Column {
            objectName: "inviteError"
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 360)
            spacing: 16
            visible: page.kind === InviteBloc.Error

            StyledText {
                objectName: "inviteErrorText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: page.kind === InviteBloc.Error ? L10n.error(page.inviteHolder.message) : ""
                textStyle: Theme.text.body
            }
            ToolkitButton {
                objectName: "inviteRetry"
                anchors.horizontalCenter: parent.horizontalCenter
                text: L10n.t("inviteRetry")
                onClicked: page.inviteHolder.load()
            }
        }

        PageFlickable {
            id: scroller
            objectName: "inviteContent"
            anchors.fill: parent
            visible: page.kind === InviteBloc.Loaded
            contentWidth: width
            contentHeight: content.implicitHeight + 32
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: content
                x: 16
                y: 16
                width: scroller.width - 32
                spacing: 24

                // The code card.
                Box {
                    objectName: "inviteCodeCard"
                    width: parent.width
                    height: codeColumn.implicitHeight + 48
                    radius: 16
                    color: Theme.colors.bgCard
                    borderColor: Theme.colors.borderWithOpacity(0.6)
                    borderWidth: 1

                    Column {
                        id: codeColumn
                        y: 24
                        width: parent.width
                        spacing: 12

                        Icon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            name: Icons.cardGiftcard
                            size: 48
                            color: Theme.brand.primary
                        }
                        StyledText {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: L10n.t("inviteYourCode")
                            textFormat: Text.PlainText
                            textStyle: Theme.text.bodyMedium
                            color: Theme.colors.textSecondary
                        }
                        StyledText {
                            objectName: "inviteCode"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: page.hasCode ? page.inviteHolder.inviteCode : L10n.t("inviteNoCode")
                            textFormat: Text.PlainText
                            textStyle: Theme.text.h3
                            font.pixelSize: 32
                            font.weight: Font.Bold
                            font.letterSpacing: 4
                        }
                        Row {
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: 12
                            ToolkitButton {
                                objectName: "inviteCopy"
                                kind: ToolkitButton.Outlined
                                icon: Icons.contentCopy
                                text: L10n.t("inviteCopy")
                                enabled: page.hasCode
                                onClicked: page.copyCode()
                            }
                            ToolkitButton {
                                objectName: "inviteShare"
                                kind: ToolkitButton.Filled
                                icon: Icons.share
                                text: L10n.t("inviteShare")
                                enabled: page.hasCode
                                onClicked: page.shareCode()
                            }
                        }
                        ToolkitButton {
                            objectName: "inviteGenerate"
                            anchors.horizontalCenter: parent.horizontalCenter
                            kind: ToolkitButton.Text
                            text: L10n.t("inviteGenerate")
                            onClicked: page.inviteHolder.generateCode()
                        }
                    }
                }

                // The statistics.
                Column {
                    width: parent.width
                    spacing: 12

                    StyledText {
                        text: L10n.t("inviteStatistics")
                        textFormat: Text.PlainText
                        textStyle: Theme.text.h4
                    }
                    Row {
                        width: parent.width
                        spacing: 12
                        InviteStatCard {
                            objectName: "inviteInvited"
                            width: (parent.width - 12) / 2
                            label: L10n.t("inviteInvited")
                            value: String(page.inviteHolder ? page.inviteHolder.invitedCount : 0)
                            icon: Icons.people
                            tone: Theme.brand.secondary
                        }
                        InviteStatCard {
                            objectName: "inviteTotal"
                            width: (parent.width - 12) / 2
                            label: L10n.t("inviteTotalCommission")
                            value: InviteLogic.commission(page.inviteHolder ? page.inviteHolder.totalHundredths : 0)
                            icon: Icons.attachMoney
                            tone: Theme.brand.success
                        }
                    }
                    Row {
                        width: parent.width
                        spacing: 12
                        InviteStatCard {
                            objectName: "invitePending"
                            width: (parent.width - 12) / 2
                            label: L10n.t("invitePending")
                            value: InviteLogic.commission(page.inviteHolder ? page.inviteHolder.pendingHundredths : 0)
                            icon: Icons.pendingActions
                            tone: Theme.brand.warning
                        }
                    }
                }

                // How it works.
                Column {
                    width: parent.width
                    spacing: 14

                    StyledText {
                        text: L10n.t("inviteHowItWorks")
                        textFormat: Text.PlainText
                        textStyle: Theme.text.h4
                    }
                    Repeater {
                        model: ["inviteStep1", "inviteStep2", "inviteStep3"]
                        delegate: Row {
                            id: step
                            required property int index
                            required property string modelData
                            width: content.width
                            spacing: 12
                            Rectangle {
                                width: 28
                                height: 28
                                radius: 14
                                color: Theme.brand.primary
                                StyledText {
                                    anchors.centerIn: parent
                                    text: String(step.index + 1)
                                    textFormat: Text.PlainText
                                    textStyle: Theme.text.bodySmall
                                    font.weight: Font.Bold
                                    color: Theme.brand.onPrimary
                                }
                            }
                            StyledText {
                                anchors.verticalCenter: parent.verticalCenter
                                width: step.width - 40
                                wrapMode: Text.Wrap
                                text: L10n.t(step.modelData)
                                textFormat: Text.PlainText
                                textStyle: Theme.text.body
                            }
                        }
                    }
                }
            }
        }
    }
}
