import QtQuick
import Palvenor

// Delegates here read the enclosing item by its id. Qt 6.4's qmllint cannot
// check that (it needs `pragma ComponentBehavior: Bound`, from Qt 6.5), so
// its unqualified-access check is off in this file.
// qmllint disable unqualified

// The language choice of the shared views: one row per supported language,
// the current one marked. Tapping a row asks the locale holder for that
// language and closes the sheet, the current row too.
ChoiceSheet {
    id: sheet
    objectName: "languageSheet"

    property alias localeHolder: choice.localeHolder
    // Fixed when the sheet opens: the title stays in the language it opened in.
    property string title

    sheetColor: Theme.colors.bgCard
    sheetBorderColor: Theme.colors.borderWithOpacity(0.3)
    sheetBorderWidth: 1
    topRadius: 36
    heading: sheet.title
    headingIcon: Icons.translate
    optionInset: 22
    optionSpacing: 4

    function openFor(holder: LocaleBloc) {
        localeHolder = holder
        title = L10n.t("languageSheetTitle")
        choice.capture()
        open()
    }

    onChosen: (locale) => choice.apply(locale)

    LanguageChoice {
        id: choice
    }

    Repeater {
        model: choice.entries

        Item {
            id: row
            required property supportedLocaleItem language
            required property int index
            readonly property bool current: choice.isCurrent(language.locale)
            objectName: "languageRow_" + language.locale
            width: parent.width
            height: 64

            Box {
                anchors.fill: parent
                radius: 14
                color: row.current ? Theme.brand.primaryWithOpacity(0.1) : "transparent"
                borderColor: row.current ? Theme.brand.primaryWithOpacity(0.5) : "transparent"
                borderWidth: row.current ? 1 : 0
            }

            Rectangle {
                id: flagBox
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                width: 44
                height: 44
                radius: 10
                color: Theme.colors.bgCardWithOpacity(0.5)
                Text {
                    anchors.centerIn: parent
                    text: row.language.flag
                    font.pixelSize: Theme.text.flagLarge.size
                    textFormat: Text.PlainText
                }
            }

            Column {
                anchors.left: flagBox.right
                anchors.leftMargin: 14
                anchors.right: check.left
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                StyledText {
                    objectName: "languageRowName"
                    text: row.language.nativeName
                    textFormat: Text.PlainText
                    textStyle: Theme.text.body
                    color: row.current ? Theme.brand.primary : Theme.colors.textPrimary
                    font.weight: row.current ? Font.Bold : Font.Medium
                }
                StyledText {
                    text: row.language.name
                    textFormat: Text.PlainText
                    textStyle: Theme.text.bodySmall
                    color: Theme.colors.textTertiary
                }
            }

            Box {
                id: check
                objectName: "languageRowCheck"
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                width: 28
                height: 28
                radius: 14
                visible: row.current
                hasGradient: true
                gradientStart: Theme.brand.primaryGradientStart
                gradientEnd: Theme.brand.primaryGradientEnd
                Icon {
                    anchors.centerIn: parent
                    name: Icons.check
                    size: 18
                    color: Theme.brand.onPrimary
                }
            }

            MouseArea {
                objectName: "languageRowArea"
                anchors.fill: parent
                onClicked: sheet.choose(row.language.locale)
            }
        }
    }
}
