import QtQuick
import Palvenor

// The skin's page background: slate gradient, top-left to bottom-right,
// behind the whole window.
Box {
    objectName: "palvenorBackground"
    hasGradient: true
    gradientStart: Theme.og.bgDark
    gradientEnd: Theme.og.bgDeepest
}
