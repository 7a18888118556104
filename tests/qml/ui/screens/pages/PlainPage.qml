import QtQuick
import Palvenor

RoutedPage {
    id: page
    objectName: "plainPage"
    readonly property string shownPath: routerPage ? routerPage.path : ""

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.bgPrimary
    }
    Text {
        objectName: "pageLabel"
        anchors.centerIn: parent
        text: page.shownPath
        color: Theme.colors.textPrimary
    }
}
