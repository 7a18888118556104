import QtQuick
import Palvenor

RoutedPage {
    id: shell
    objectName: "shellPage"
    ShellTabHost {
        anchors.fill: parent
        routerPage: shell.routerPage
        router: shell.router
        localeHolder: shell.localeHolder
        themeHolder: shell.themeHolder
        authHolder: shell.authHolder
        userHolder: shell.userHolder
        nodeHolder: shell.nodeHolder
        vpnHolder: shell.vpnHolder
    }
}
