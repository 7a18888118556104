import QtQuick
import Palvenor

// A Zentar page: the theme's page background, the app bar at the top when
// one is given, the body, and the bottom bar at the bottom when one is given.
Rectangle {
    id: scaffold
    objectName: "zentarScaffold"

    default property alias body: bodySlot.data
    property Item appBar: null
    property Item bottomBar: null

    color: Theme.colors.bgPrimary
    Behavior on color { ColorAnimation { duration: ZentarKit.transition } }

    function place(item: Item, slot: Item) {
        if (!item)
            return
        item.parent = slot
        item.width = Qt.binding(() => slot.width)
    }
    onAppBarChanged: place(appBar, appBarSlot)
    onBottomBarChanged: place(bottomBar, bottomBarSlot)
    Component.onCompleted: {
        place(appBar, appBarSlot)
        place(bottomBar, bottomBarSlot)
    }

    Item {
        id: appBarSlot
        objectName: "zentarScaffoldAppBar"
        width: parent.width
        height: scaffold.appBar ? scaffold.appBar.height : 0
    }
    Item {
        id: bodySlot
        objectName: "zentarScaffoldBody"
        anchors.top: appBarSlot.bottom
        anchors.bottom: bottomBarSlot.top
        width: parent.width
    }
    Item {
        id: bottomBarSlot
        anchors.bottom: parent.bottom
        width: parent.width
        height: scaffold.bottomBar ? scaffold.bottomBar.height : 0
    }
}
