import QtQuick
import Palvenor

RoutedPage {
    id: page
    objectName: "plainPage"
    property AuthBloc authHolder: null
    property VpnBloc vpnHolder: null
    Text {
        objectName: "pageLabel"
        anchors.centerIn: parent
        text: L10n.t("languageSheetTitle")
        color: Theme.colors.textPrimary
    }
}
