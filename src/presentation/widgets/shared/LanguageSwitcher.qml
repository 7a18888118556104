import QtQuick
import Palvenor

// A pill with the current language that opens the language sheet.
//
// `localeHolder` is the locale holder. Without one, or with a language none
// of its entries match, the pill shows the globe and "Language".
Item {
    id: switcher
    objectName: "languageSwitcher"

    property LocaleBloc localeHolder: null
    property bool showName: true
    property bool compact: false

    // Whether the holder's language is one of its entries.
    readonly property bool hasLanguage: localeHolder !== null && localeHolder.currentSupportedLocale.valid
    readonly property real _padX: compact ? 10 : 14
    readonly property real _padY: compact ? 6 : 10
    readonly property real _radius: compact ? 10 : 14

    implicitWidth: content.implicitWidth + 2 * _padX
    implicitHeight: content.implicitHeight + 2 * _padY

    function openSheet() {
        sheet.openFor(localeHolder)
    }

    SoftShadow {
        anchors.fill: parent
        color: Theme.brand.primaryWithOpacity(0.1)
        cornerRadius: switcher._radius
        offsetY: 2
        blur: 8
    }

    Box {
        anchors.fill: parent
        radius: switcher._radius
        color: Theme.colors.bgCardWithOpacity(0.8)
        borderColor: Theme.brand.primaryWithOpacity(0.5)
        borderWidth: 1.5
    }

    Row {
        id: content
        anchors.centerIn: parent

        Text {
            objectName: "languageSwitcherFlag"
            anchors.verticalCenter: parent.verticalCenter
            text: switcher.hasLanguage ? switcher.localeHolder.currentSupportedLocale.flag : "🌐"
            font.pixelSize: (switcher.compact ? Theme.text.flagCompact : Theme.text.flag).size
            textFormat: Text.PlainText
        }
        Item {
            width: 8
            height: 1
            visible: switcher.showName
        }
        StyledText {
            objectName: "languageSwitcherName"
            anchors.verticalCenter: parent.verticalCenter
            visible: switcher.showName
            text: switcher.hasLanguage ? switcher.localeHolder.currentSupportedLocale.nativeName
                                       : L10n.t("languageSwitcherNoLanguage")
            textStyle: Theme.text.bodyMedium
        }
        Item {
            width: 4
            height: 1
        }
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: Icons.keyboardArrowDown
            size: 20
            color: Theme.brand.primary
        }
    }

    MouseArea {
        objectName: "languageSwitcherArea"
        anchors.fill: parent
        onClicked: switcher.openSheet()
    }

    LanguageSheet {
        id: sheet
    }
}
