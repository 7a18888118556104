import QtQuick

// A page's scrolling area: a Flickable that clips its content.
//
// The software renderer paints a shape (a Box, a spinner, a shadow) that has
// moved wholly out of its clip with no clip at all: a card scrolled up under
// a page's header is painted over the header, which is not repainted, so the
// header shows smeared copies of the cards until something redraws it. There
// the view is painted as a layer: whatever a shape paints beyond the view's
// edge falls outside the layer's image. PageListView does the same for lists.
Flickable {
    clip: true
    layer.enabled: GraphicsInfo.api === GraphicsInfo.Software
}
