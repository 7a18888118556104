import QtQuick
import QtQuick.Controls.Basic
import Palvenor

// The page stack on screen: follows AppRouter's pages, keeping the item of
// every entry that stays, popping the ones that went and pushing the new
// ones. Each page gets its entry as `routerPage`.
StackView {
    id: view
    objectName: "routerView"

    property AppRouter router: AppRouter

    function sync() {
        // Qt 6.4's type registrar writes a QList<RouterPage *> property as a
        // type name qmllint cannot resolve; the list itself is fine.
        // qmllint disable type
        const pages = router ? router.pages : []
        // qmllint enable type
        let kept = 0
        while (kept < depth && kept < pages.length) {
            const item = get(kept, StackView.DontLoad)
            if (!item || item.routerPage !== pages[kept])
                break
            kept++
        }
        if (kept === depth && kept === pages.length)
            return
        const animate = depth > 0
        if (kept === 0) {
            // A new bottom: the whole stack is replaced.
            const items = []
            for (let i = 0; i < pages.length; i++)
                items.push(pages[i].page, { routerPage: pages[i] })
            if (depth > 0)
                replace(null, items, animate ? StackView.ReplaceTransition : StackView.Immediate)
            else
                push(items, StackView.Immediate)
            return
        }
        if (depth > kept)
            pop(get(kept - 1, StackView.DontLoad), kept === pages.length ? StackView.PopTransition : StackView.Immediate)
        for (let i = kept; i < pages.length; i++)
            push(pages[i].page, { routerPage: pages[i] }, i === pages.length - 1 ? StackView.PushTransition : StackView.Immediate)
    }

    Connections {
        target: view.router
        function onPagesChanged() { view.sync() }
    }

    Component.onCompleted: sync()
}
