pragma Singleton
import QtQuick

// Asks the window's snack host to show a snack bar. A host sits at window
// level (SnackHost), so a snack bar outlives the page that asked for it.
QtObject {
    readonly property color errorColor: "#FF6B7D"
    readonly property color successColor: "#3BE38F"

    // background and textColor: "transparent" for the theme's colours.
    signal requested(string text, color background, color textColor, int duration)
    signal hideRequested()

    function show(text: string, background: color, textColor: color, duration: int) {
        requested(text, background, textColor, duration > 0 ? duration : 4000)
    }
    function showPlain(text: string) {
        show(text, "transparent", "transparent", 4000)
    }
    function showError(text: string) {
        show(text, errorColor, "transparent", 4000)
    }
    function showSuccess(text: string) {
        show(text, successColor, "transparent", 4000)
    }
    function hideCurrent() {
        hideRequested()
    }
}
