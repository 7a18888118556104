import QtQuick
import Palvenor

RoutedPage {
    id: page
    objectName: "plainPage"
    Text {
        objectName: "pageLabel"
        anchors.centerIn: parent
        text: L10n.t("languageSheetTitle")
        color: Theme.colors.textPrimary
    }
}
