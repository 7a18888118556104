import QtQuick
import Palvenor

RoutedPage {
    id: tab
    objectName: "tabPage"
    // The path the tab page was built for, read once.
    property string builtFor
    Component.onCompleted: builtFor = routerPage ? routerPage.path : ""
}
