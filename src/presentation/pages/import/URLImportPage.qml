import QtQuick
import Palvenor

// The link import screen: a box for a subscription link, a paste button and
// how to find the link. It imports nothing: "Import Subscription" only
// refuses a blank box with a red snack bar.
RoutedPage {
    id: page
    objectName: "urlImportPage"

    // Reads localeHolder, navigates by router (RoutedPage).
    // The system clipboard unless a test gives a double.
    property Clipboard clipboard: Clipboard

    // Puts the clipboard's text in place of the box's; an empty clipboard
    // changes nothing.
    function paste() {
        const text = clipboard.text
        if (text !== "")
            linkField.text = text
    }

    function importLink() {
        if (ImportLogic.isBlank(linkField.text))
            Snacks.showError(L10n.t("importEmpty"))
    }

    Box {
        anchors.fill: parent
        hasGradient: true
        gradientStart: Theme.colors.bgGradientStart
        gradientEnd: Theme.colors.bgGradientEnd
    }

    PalvenorAppBar {
        id: appBar
        objectName: "urlImportAppBar"
        z: 1
        title: L10n.t("importUrlTitle")
        function back() {
            page.router.pop()
        }
        actions: [
            LanguageSwitcher {
                objectName: "urlImportLanguage"
                compact: true
                showName: false
                localeHolder: page.localeHolder
            },
            // With the bar's own margin and spacing, 14 right of the switcher.
            Item { width: 2; height: 1 }
        ]
    }

    // Everything under the bar scrolls when the window is short; the import
    // button ends the column, at the window's foot when there is room.
    PageFlickable {
        id: scroller
        objectName: "urlImportScroller"
        anchors.fill: parent
        anchors.topMargin: appBar.height
        contentWidth: width
        contentHeight: Math.max(height, top.implicitHeight + 18 + importButton.height + 18)
        boundsBehavior: Flickable.StopAtBounds

        Item {
            x: 22
            width: scroller.width - 44
            height: scroller.contentHeight

            Column {
                id: top
                width: parent.width
                topPadding: 18
                spacing: 18

                Box {
                    objectName: "urlImportBox"
                    width: parent.width
                    height: 160
                    radius: 14
                    color: Theme.colors.bgCardWithOpacity(0.8)
                    borderColor: Theme.colors.borderWithOpacity(0.5)
                    borderWidth: 1

                    // A press on the box's inset goes to the field too: it
                    // takes the focus and the caret goes to the nearest place.
                    MouseArea {
                        objectName: "urlImportBoxArea"
                        anchors.fill: parent
                        cursorShape: Qt.IBeamCursor
                        onPressed: mouse => {
                            const at = mapToItem(linkField, mouse.x, mouse.y)
                            linkField.forceActiveFocus()
                            linkField.cursorPosition = linkField.positionAt(at.x, at.y)
                        }
                    }

                    Flickable {
                        id: linkScroller
                        objectName: "urlImportLinkScroller"
                        anchors.fill: parent
                        anchors.margins: 18
                        contentWidth: width
                        contentHeight: linkField.height
                        clip: true
                        boundsBehavior: Flickable.StopAtBounds

                        // Scrolls the least that shows the caret's line.
                        function showCaret(caret: rect) {
                            if (caret.y < contentY)
                                contentY = caret.y
                            else if (caret.y + caret.height > contentY + height)
                                contentY = caret.y + caret.height - height
                        }

                        // At least as tall as the box's inside, so that a
                        // press anywhere below the text lands in the field.
                        TextEdit {
                            id: linkField
                            objectName: "urlImportField"
                            width: linkScroller.width
                            height: Math.max(implicitHeight, linkScroller.height)
                            wrapMode: TextEdit.WrapAnywhere
                            textFormat: TextEdit.PlainText
                            color: Theme.colors.textPrimary
                            selectionColor: Theme.brand.primaryWithOpacity(0.4)
                            selectedTextColor: Theme.colors.textPrimary
                            font.pixelSize: 14
                            font.family: "monospace"
                            selectByMouse: true
                            onCursorRectangleChanged: linkScroller.showCaret(cursorRectangle)
                        }
                        StyledText {
                            objectName: "urlImportHint"
                            width: linkScroller.width
                            visible: linkField.text.length === 0 && !linkField.preeditText
                            wrapMode: Text.Wrap
                            text: L10n.t("importUrlHint")
                            textFormat: Text.PlainText
                            textStyle: Theme.text.body
                            font.pixelSize: 14
                            font.family: "monospace"
                            color: Theme.colors.textTertiary
                        }
                    }
                }

                PalvenorSecondaryButton {
                    objectName: "urlImportPaste"
                    width: parent.width
                    height: 48
                    icon: Icons.contentPaste
                    text: L10n.t("importPaste")
                    onClicked: page.paste()
                }

                Item { width: 1; height: 32 - top.spacing }

                PalvenorPrimaryCard {
                    objectName: "urlImportHelp"
                    width: parent.width
                    padding: 18
                    height: help.implicitHeight + 2 * padding

                    Column {
                        id: help
                        width: parent.width
                        spacing: 14
                        Row {
                            spacing: 10
                            Icon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: Icons.infoOutline
                                size: 18
                                color: Theme.brand.primary
                            }
                            StyledText {
                                anchors.verticalCenter: parent.verticalCenter
                                text: L10n.t("importHowTo")
                                textFormat: Text.PlainText
                                textStyle: Theme.text.bodyMedium
                                font.pixelSize: 14
                                font.weight: Font.DemiBold
                                color: Theme.brand.primary
                            }
                        }
                        StyledText {
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: L10n.t("importStep1") + "\n" + L10n.t("importStep2") + "\n" + L10n.t("importStep3")
                            textFormat: Text.PlainText
                            textStyle: Theme.text.bodySmall
                            font.pixelSize: 13
                            lineHeightMode: Text.ProportionalHeight
                            lineHeight: 1.6
                            color: Theme.colors.textSecondary
                        }
                    }
                }
            }

            PalvenorPrimaryButton {
                id: importButton
                objectName: "urlImportButton"
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 18
                width: parent.width
                height: 56
                text: L10n.t("importButton")
                onClicked: page.importLink()
            }
        }
    }
}
