import QtQuick

// A page's scrolling area: a Flickable that clips its content.
//
// Content scrolled out of it is not drawn over what stands beside it, a
// pinned header say: the base controls that draw shapes (Box, SoftShadow,
// Spinner), which the software renderer would paint with no clip once they
// lie wholly outside the view, hide their shape while they do (ClipWatch).
// PageListView is the same for lists.
Flickable {
    clip: true
}
