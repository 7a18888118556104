// Drives the app's window the way a person does: finds items by objectName,
// types into fields and clicks on items, and reads texts off the screen.
#pragma once

#include <QGuiApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>

namespace app_driver {

// The first visible item named `name` under `root` (depth first, in the
// order the items are drawn).
inline QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name && root->isVisible())
        return root;
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

inline QQuickItem *findItem(QQuickWindow *window, const QString &name)
{
    return window ? findItem(window->contentItem(), name) : nullptr;
}

// Waits until an item named `name` shows.
inline QQuickItem *waitForItem(QQuickWindow *window, const QString &name, int timeoutMs = 10000)
{
    QQuickItem *item = nullptr;
    [[maybe_unused]] const bool found =
        QTest::qWaitFor([&] { return (item = findItem(window, name)) != nullptr; }, timeoutMs);
    return item;
}

// Taps the item: the tap area (MouseArea) under its middle, or the item
// itself when it is one, gets its clicked signal, as a tap would give it.
// Synthetic window mouse events do not reliably reach a MouseArea under the
// offscreen platform, so the tap is handed to the area directly.
inline bool click(QQuickWindow *window, QQuickItem *item)
{
    Q_UNUSED(window);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    std::function<QQuickItem *(QQuickItem *)> areaAt = [&](QQuickItem *at) -> QQuickItem * {
        const QList<QQuickItem *> children = at->childItems();
        for (auto it = children.crbegin(); it != children.crend(); ++it) {
            if (QQuickItem *found = areaAt(*it))
                return found;
        }
        const bool isArea = at->inherits("QQuickMouseArea");
        if (isArea && at->isVisible() && at->isEnabled() && at->contains(at->mapFromScene(centre)))
            return at;
        return nullptr;
    };
    QQuickItem *area = areaAt(item);
    if (!area)
        return false;
    QTest::qWait(20);
    // clicked(QQuickMouseEvent *mouse), with no event: the handlers of our
    // tap areas do not read it.
    void *noEvent = nullptr;
    const bool sent = QMetaObject::invokeMethod(area, "clicked", Qt::DirectConnection,
                                                QGenericArgument("QQuickMouseEvent*", &noEvent));
    QTest::qWait(20);
    return sent;
}

// Gives the field (or the text input inside it) the focus and types.
inline void type(QQuickWindow *window, QQuickItem *field, const QString &text)
{
    if (auto *input = field->property("input").value<QQuickItem *>())
        field = input;
    field->forceActiveFocus();
    QTest::qWait(20);
    for (const QChar c : text)
        QTest::keyClick(window, char(c.toLatin1()));
}

inline QString textOf(QQuickItem *item)
{
    return item ? item->property("text").toString() : QString();
}

} // namespace app_driver
