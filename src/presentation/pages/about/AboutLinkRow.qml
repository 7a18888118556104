import QtQuick
import Palvenor

// A link row of the about screen: the icon in a tinted box, the title, and
// an open-in-new mark for an outside link or an arrow for the rest.
PalvenorListTile {
    id: row

    property string icon
    property string text
    property bool external: false

    tappable: true
    leading: Box {
        width: 38
        height: 38
        radius: 10
        hasGradient: true
        gradientStart: Theme.brand.primaryWithOpacity(0.18)
        gradientEnd: Theme.brand.primaryWithOpacity(0.08)
        borderColor: Theme.brand.primaryWithOpacity(0.12)
        borderWidth: 1
        Icon {
            anchors.centerIn: parent
            name: row.icon
            size: 19
            color: Theme.brand.primary
        }
    }
    title: StyledText {
        elide: Text.ElideRight
        text: row.text
        textStyle: Theme.text.bodyMedium
        color: Theme.colors.textPrimary
    }
    trailing: Icon {
        name: row.external ? Icons.openInNew : Icons.chevronRight
        size: row.external ? 16 : 20
        color: Theme.colors.textTertiary
    }
}
