import QtQuick
import Palvenor

// What both language sheets share: the locale holder's entries, which one is
// current (same language code as the holder's locale when the sheet opened;
// the country is not compared) and the change a tap asks for.
QtObject {
    id: choice

    property LocaleBloc localeHolder: null
    // The language code current when the sheet opened; empty for none.
    property string currentLanguage
    readonly property var entries: localeHolder ? localeHolder.supportedLocales : null

    function languageOf(locale: string): string {
        return locale.split(/[_-]/)[0]
    }

    // Called as the sheet opens.
    function capture() {
        currentLanguage = localeHolder ? languageOf(localeHolder.locale) : ""
    }

    function isCurrent(locale: string): bool {
        return currentLanguage !== "" && languageOf(locale) === currentLanguage
    }

    // Asks the holder for the language, also when it is the current one.
    function apply(locale: string) {
        if (localeHolder)
            localeHolder.changeLocale(locale)
    }
}
