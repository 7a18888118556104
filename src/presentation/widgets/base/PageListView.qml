import QtQuick

// A page's scrolling list: a ListView that clips its content (see
// PageFlickable for what keeps scrolled-out rows from being drawn).
ListView {
    clip: true
}
