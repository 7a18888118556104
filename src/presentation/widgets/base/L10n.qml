pragma Singleton
import QtQuick
import Palvenor

// The app's texts. Every binding that calls t() or error() reads `language`
// through them, so a language change re-renders every text at once.
QtObject {
    readonly property string language: Localization.language

    // The text of a key in the active language.
    function t(key: string): string {
        return Localization.text(Localization.language, key)
    }

    // A failure message or error key as the active language shows it.
    function error(message: string): string {
        return Localization.error(Localization.language, message)
    }
}
