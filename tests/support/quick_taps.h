// Finding and tapping items of a running Qt Quick scene by their object
// names, for the end-to-end tests that drive the real app (in the test's own
// process, or inside the host through a preloaded agent).
#pragma once

#include <QMetaObject>
#include <QQuickItem>
#include <QString>

#include <functional>

namespace palvenor::testing {

// The first visible item named `name` under `root` (depth first, in the
// order the items are drawn); hidden subtrees are not searched.
inline QQuickItem *findVisibleItem(QQuickItem *root, const QString &name)
{
    if (!root || !root->isVisible())
        return nullptr;
    if (root->objectName() == name)
        return root;
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findVisibleItem(child, name))
            return found;
    }
    return nullptr;
}

// The tap area (MouseArea) under the item's middle, topmost first, the item
// itself when it is one; none when nothing there takes a tap.
inline QQuickItem *tapAreaUnder(QQuickItem *item)
{
    if (!item)
        return nullptr;
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    std::function<QQuickItem *(QQuickItem *)> areaAt = [&](QQuickItem *at) -> QQuickItem * {
        const QList<QQuickItem *> children = at->childItems();
        for (auto it = children.crbegin(); it != children.crend(); ++it) {
            if (QQuickItem *found = areaAt(*it))
                return found;
        }
        if (at->inherits("QQuickMouseArea") && at->isVisible() && at->isEnabled() &&
            at->contains(at->mapFromScene(centre)))
            return at;
        return nullptr;
    };
    return areaAt(item);
}

// Gives the tap area its clicked signal, as a tap would. Synthetic window
// mouse events do not reliably reach a MouseArea under the offscreen
// platform, so the tap is handed to the area directly, with no event: the
// handlers of our tap areas do not read it.
inline bool sendTap(QQuickItem *area)
{
    if (!area)
        return false;
    void *noEvent = nullptr;
    return QMetaObject::invokeMethod(area, "clicked", Qt::DirectConnection,
                                     QGenericArgument("QQuickMouseEvent*", &noEvent));
}

} // namespace palvenor::testing
