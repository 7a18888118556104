import QtQuick
import Palvenor

RoutedPage {
    id: shell
    objectName: "shellPage"

    ShellTabHost {
        objectName: "shellTabHost"
        anchors.fill: parent
        routerPage: shell.routerPage
    }
}
