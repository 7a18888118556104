import QtQuick
import Palvenor

// A plain stand-in for a tab whose screen is not in the app yet: the tab's
// name on the skin's background.
RoutedPage {
    id: page
    objectName: "palvenorTabPlaceholder"

    readonly property int tabIndex: PalvenorHomeLogic.tabIndex(routerPage !== null ? routerPage.path : "")
    readonly property var titleKeys: ["bottomNavHome", "bottomNavNodes", "bottomNavSubscribe", "bottomNavSettings"]

    PalvenorOGBackground {
        anchors.fill: parent
    }

    StyledText {
        objectName: "placeholderTitle"
        anchors.centerIn: parent
        text: page.tabIndex >= 0 ? L10n.t(page.titleKeys[page.tabIndex]) : ""
        textFormat: Text.PlainText
        textStyle: Theme.ogText.tabTitle
    }
}
