import QtQuick

// A page's scrolling list: a ListView that clips its content, painted as a
// layer by the software renderer for the reason PageFlickable gives.
ListView {
    clip: true
    layer.enabled: GraphicsInfo.api === GraphicsInfo.Software
}
