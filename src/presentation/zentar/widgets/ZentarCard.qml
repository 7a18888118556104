import QtQuick
import QtQuick.Shapes
import Palvenor

// A flat card: translucent card fill, a thin border, corner radius 8. With
// `accentStripe` a 2-unit gradient stripe (brand primary to accent to
// transparent) runs across its top edge. A tappable card reacts to presses
// over its whole face and emits tapped().
Item {
    id: card
    objectName: "zentarCard"

    default property alias content: holder.data
    // The inner spacing on each side.
    property real padding: 16
    property real leftPadding: padding
    property real rightPadding: padding
    property real topPadding: padding
    property real bottomPadding: padding
    property bool tappable: false
    signal tapped()
    property color borderColor: Theme.colors.borderWithOpacity(0.4)
    property bool accentStripe: false

    readonly property real radius: 8
    readonly property real stripeHeight: 2

    width: parent ? parent.width : implicitWidth
    implicitWidth: holder.childrenRect.width + leftPadding + rightPadding
    implicitHeight: (accentStripe ? stripeHeight : 0) + holder.childrenRect.height + topPadding + bottomPadding

    Rectangle {
        objectName: "zentarCardFace"
        anchors.fill: parent
        radius: card.radius
        color: Theme.colors.bgCardWithOpacity(0.5)
        border.color: card.borderColor
        border.width: 0.5
        antialiasing: true
        Behavior on color { ColorAnimation { duration: ZentarKit.transition } }
    }

    // The top edge of the rounded card, 2 units deep. Hidden while wholly
    // outside what clips it, as the base controls' shapes are (ClipWatch).
    ClipWatch {
        id: stripeWatch
        item: stripe
    }
    Shape {
        id: stripe
        objectName: "zentarCardStripe"
        visible: card.accentStripe && !stripeWatch.outside
        width: card.width
        height: card.stripeHeight
        antialiasing: true

        readonly property real r: card.radius
        readonly property real inset: r - Math.sqrt(r * r - (r - height) * (r - height))

        ShapePath {
            strokeWidth: -1
            strokeColor: "transparent"
            // Opaque so that the OpenGL path draws the gradient at all.
            fillColor: Theme.brand.primary
            fillGradient: LinearGradient {
                x1: 0
                y1: 0
                x2: stripe.width
                y2: 0
                GradientStop { position: 0; color: Theme.brand.primaryWithOpacity(0.8) }
                GradientStop { position: 0.5; color: Theme.brand.accentWithOpacity(0.4) }
                GradientStop { position: 1; color: Theme.withAlpha(Theme.brand.accent, 0) }
            }
            startX: stripe.inset
            startY: stripe.height
            PathArc { x: stripe.r; y: 0; radiusX: stripe.r; radiusY: stripe.r }
            PathLine { x: stripe.width - stripe.r; y: 0 }
            PathArc { x: stripe.width - stripe.inset; y: stripe.height; radiusX: stripe.r; radiusY: stripe.r }
            PathLine { x: stripe.inset; y: stripe.height }
        }
    }

    Rectangle {
        objectName: "zentarCardInk"
        anchors.fill: parent
        radius: card.radius
        color: Theme.colors.textPrimary
        opacity: area.pressed ? 0.08 : 0
        antialiasing: true
    }

    MouseArea {
        id: area
        objectName: "zentarCardArea"
        anchors.fill: parent
        enabled: card.tappable
        onClicked: card.tapped()
    }

    Item {
        id: holder
        anchors.fill: parent
        anchors.topMargin: (card.accentStripe ? card.stripeHeight : 0) + card.topPadding
        anchors.leftMargin: card.leftPadding
        anchors.rightMargin: card.rightPadding
        anchors.bottomMargin: card.bottomPadding
    }
}
