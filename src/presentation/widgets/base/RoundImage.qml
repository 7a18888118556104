import QtQuick
import Palvenor

// An image cropped to a circle, decoded at the size it is drawn, with no
// stand-in of its own: `loaded` is false while the image cannot be shown
// (missing file, still loading), so a caller can draw a fallback.
RoundedLogo {
    radius: Math.min(width, height) / 2
    imageName: "roundImageSource"
    showFallback: false
}
