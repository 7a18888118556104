import QtQuick
import QtQuick.Controls.Basic
import Palvenor

// What an unknown path shows.
RoutedPage {
    id: page
    objectName: "notFoundPage"

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.bgPrimary
    }

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 16

        Text {
            objectName: "notFoundTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: L10n.t("notFoundTitle")
            color: Theme.colors.textPrimary
            font.pixelSize: Theme.text.h3.size
            font.weight: Theme.text.h3.weight
        }
        Text {
            objectName: "notFoundLocation"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAnywhere
            textFormat: Text.PlainText
            text: page.routerPage ? page.routerPage.location : ""
            color: Theme.colors.textSecondary
            font.pixelSize: Theme.text.bodySmall.size
        }
        PalvenorPrimaryButton {
            objectName: "notFoundHome"
            width: parent.width
            text: L10n.t("notFoundHome")
            action: function() { AppRouter.go(AppRouter.initialLocation) }
        }
    }
}
