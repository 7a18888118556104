import QtQuick
import Palvenor

RoutedPage {
    id: page
    objectName: "plainPage"
    // The sign-in holder the page had when it completed.
    property AuthBloc authAtStart: null
    Component.onCompleted: authAtStart = authHolder
    Text {
        objectName: "pageLabel"
        anchors.centerIn: parent
        text: L10n.t("languageSheetTitle")
        color: Theme.colors.textPrimary
    }
}
