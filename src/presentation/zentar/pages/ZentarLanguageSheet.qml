import QtQuick
import Palvenor

// qmllint disable unqualified

// The language choice: one row per supported language in the holder's
// order, the language shown when the sheet opened marked. A tap asks the
// locale holder for that language and closes the sheet.
ZentarSheet {
    id: sheet
    objectName: "zentarLanguageSheet"

    property alias localeHolder: choice.localeHolder

    heading: L10n.t("zentarAccountSelectLanguage")

    onAboutToShow: choice.capture()
    onChosen: (locale) => choice.apply(locale)

    LanguageChoice {
        id: choice
    }

    Repeater {
        model: choice.entries

        ZentarSheetOption {
            id: option
            required property supportedLocaleItem language
            objectName: "zentarLanguageOption_" + language.locale
            current: choice.isCurrent(language.locale)
            onTapped: sheet.choose(language.locale)

            Row {
                spacing: 12
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: option.language.flag
                    textFormat: Text.PlainText
                    font.pixelSize: ZentarKit.text.flag.size
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    StyledText {
                        objectName: "zentarLanguageOptionName"
                        text: option.language.nativeName
                        textFormat: Text.PlainText
                        textStyle: ZentarKit.text.body
                        color: option.current ? Theme.brand.primary : Theme.colors.textPrimary
                        font.weight: option.current ? Font.DemiBold : Font.Medium
                    }
                    StyledText {
                        text: option.language.name
                        textFormat: Text.PlainText
                        textStyle: ZentarKit.text.sheetNote
                    }
                }
            }
        }
    }
}
