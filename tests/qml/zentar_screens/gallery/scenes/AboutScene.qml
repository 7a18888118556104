import QtQuick
import Palvenor

// The Zentar about screen. Variants: "about", "licences" (the licence page
// over it).
Item {
    id: scene
    property string variant: "about"

    ZentarAboutPage {
        id: page
        anchors.fill: parent
    }

    Timer {
        interval: 50
        running: scene.variant === "licences"
        onTriggered: page.showLicenses()
    }
}
