import QtQuick
import Palvenor

RoutedPage {
    id: shell
    objectName: "shellPage"
    ShellTabHost {
        anchors.fill: parent
        routerPage: shell.routerPage
    }
}
