import QtQuick
import Palvenor

// The standard app bar of the plain screens (invitations, password reset):
// the base bar with a hairline below; its back arrow pops `router`'s page.
StandardAppBar {
    id: bar
    objectName: "toolkitAppBar"

    property AppRouter router: AppRouter

    namePrefix: "toolkitAppBar"
    hairline: true
    handlesBack: true
    onBackRequested: bar.router.pop()
}
