// Drives the app's window the way a person does: finds items by objectName,
// types into fields and clicks on items, and reads texts off the screen.
#pragma once

#include <QGuiApplication>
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

// Clicks the middle of the item.
inline void click(QQuickWindow *window, QQuickItem *item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

// Gives the field (or the text input inside it) the focus and types.
inline void type(QQuickWindow *window, QQuickItem *field, const QString &text)
{
    if (auto *input = field->property("input").value<QQuickItem *>())
        field = input;
    click(window, field);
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
