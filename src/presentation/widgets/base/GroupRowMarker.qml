import QtQuick

// The row marking both list groups share. It watches the rows of `column`
// (its children that have `isFirst` and `isLast`) and marks the first shown
// row isFirst and the last shown row isLast, and no other; a row that also
// has `grouped` learns that a group decides for it. Rows that are hidden
// (visible false) take no part, and the marks follow when rows come, go,
// show or hide.
Item {
    id: marker

    property Item column: null
    visible: false

    property var _watched: []

    function rows(): list<var> {
        const found = []
        if (!column)
            return found
        for (let i = 0; i < column.children.length; i++) {
            const child = column.children[i]
            if (child.isFirst !== undefined && child.isLast !== undefined && child.visible)
                found.push(child)
        }
        return found
    }

    function mark() {
        const tiles = rows()
        for (let j = 0; j < tiles.length; j++) {
            if (tiles[j].grouped !== undefined)
                tiles[j].grouped = true
            tiles[j].isFirst = j === 0
            tiles[j].isLast = j === tiles.length - 1
        }
    }

    function watch() {
        if (!column)
            return
        const watched = _watched.filter(child => child && child.parent === column)
        for (let i = 0; i < column.children.length; i++) {
            const child = column.children[i]
            if (child.isFirst === undefined || watched.indexOf(child) >= 0)
                continue
            child.visibleChanged.connect(marker.mark)
            watched.push(child)
        }
        _watched = watched
        mark()
    }

    Connections {
        target: marker.column
        function onChildrenChanged() {
            marker.watch()
        }
    }

    onColumnChanged: watch()
    Component.onCompleted: watch()
    // Rows can outlive the marker while a page is torn down.
    Component.onDestruction: {
        for (let i = 0; i < _watched.length; i++) {
            if (_watched[i])
                _watched[i].visibleChanged.disconnect(marker.mark)
        }
        _watched = []
    }
}
