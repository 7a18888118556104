import QtQuick
import Palvenor

// The arrow at the end of a settings row that opens another screen.
Icon {
    name: Icons.chevronRight
    size: 20
    color: Theme.colors.textTertiary
}
