import QtQuick
import QtQuick.Templates as T
import Palvenor

// The base dialog: modal, centred over the window on a dimmed scrim, as tall
// as its content. Its defaults are the theme's dialogs (Theme.data.dialog:
// the card colour, corner radius 28, the title in titleLarge and the text in
// bodyMedium); a screen or view kit with a look of its own passes it through
// the properties. The content, header and footer are the caller's.
T.Dialog {
    id: dialog

    readonly property dialogStyle themeStyle: Theme.data.dialog
    property color backgroundColor: themeStyle.background
    property real radius: themeStyle.radius
    property color borderColor: "transparent"
    property real borderWidth: 0
    // For the caller's title and text.
    property var titleStyle: themeStyle.titleStyle
    property var contentStyle: themeStyle.contentStyle
    property real maximumWidth: 340

    parent: T.Overlay.overlay
    modal: true
    dim: true
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 320, maximumWidth)
    // The template sizes nothing itself: the dialog is as tall as its
    // content, header, footer and padding.
    implicitHeight: implicitHeaderHeight + implicitFooterHeight + implicitContentHeight + topPadding + bottomPadding
                    + (implicitHeaderHeight > 0 ? spacing : 0) + (implicitFooterHeight > 0 ? spacing : 0)
    padding: 24
    T.Overlay.modal: Rectangle { color: Theme.colors.shadowWithOpacity(0.54) }

    background: Box {
        objectName: dialog.objectName + "Face"
        radius: dialog.radius
        color: dialog.backgroundColor
        borderColor: dialog.borderColor
        borderWidth: dialog.borderWidth
    }
}
