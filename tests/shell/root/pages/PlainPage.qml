import QtQuick
import Palvenor

RoutedPage {
    id: page
    objectName: "plainPage"
    property var authHolder: null
    property var vpnHolder: null
    Text {
        objectName: "pageLabel"
        anchors.centerIn: parent
        text: L10n.t("languageSheetTitle")
        color: Theme.colors.textPrimary
    }
}
