import QtQuick
import QtQuick.Controls.Basic
import Palvenor

// What an unknown path shows.
RoutedPage {
    id: page
    objectName: "notFoundPage"

    // Back to the page below when there is one; an unknown path reached by
    // go() has none, and the app starts over at its first screen.
    function back() {
        if (router.canPop)
            router.pop()
        else
            router.go(router.initialLocation)
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.bgPrimary
    }

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 16

        StyledText {
            objectName: "notFoundTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            text: L10n.t("notFoundTitle")
            textStyle: Theme.text.h3
        }
        StyledText {
            objectName: "notFoundLocation"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAnywhere
            textFormat: Text.PlainText
            text: page.routerPage ? page.routerPage.location : ""
            textStyle: Theme.text.bodySmall
        }
        PalvenorPrimaryButton {
            objectName: "notFoundBack"
            width: parent.width
            text: L10n.t("notFoundBack")
            onClicked: page.back()
        }
    }
}
