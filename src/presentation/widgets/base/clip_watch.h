#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <vector>

class QQuickItem;

// Tells whether an item lies wholly outside what the items that clip it
// (its ancestors with `clip` set) let show.
//
// The shapes of the base controls need it under the software renderer. Qt
// 6.4 hands a Shape's render node the part of the clip its bounds cover;
// once the bounds lie wholly outside the clip, that part is empty, and the
// software Shape node takes an empty clip for none: it paints its whole path
// wherever it lies, over a pinned header say, which is not repainted and
// keeps the copy. A control hides its shape while `outside` holds, so
// nothing changes where the shape is partly shown.
//
// It follows the geometry of the item and of its ancestors up to the
// outermost one that clips (a Flickable's content moving, a list's
// delegates moving, sizes changing) and takes the chain anew when one of
// them changes parent or clip. The item's bounds must hold all it draws;
// where its shape covers clearly less (an outline drawn small on a grid),
// `area` gives that part, as the renderer goes by what the shape covers.
// One watch can also serve a series of nested shapes (a shadow's rings):
// `areas` gives their parts, outermost first, each holding the next, and
// `reach` tells how many of them, from the first, show at least in part.
// Only under the software renderer: elsewhere it follows nothing, `outside`
// stays false and every area counts as shown.
class ClipWatch : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY itemChanged)
    // The part of the item its shape covers, in the item's coordinates; an
    // empty rectangle (the default) for the whole item.
    Q_PROPERTY(QRectF area READ area WRITE setArea NOTIFY areaChanged)
    // Whether it follows the item (its window draws with the software renderer).
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)
    Q_PROPERTY(bool outside READ outside NOTIFY outsideChanged)
    // Nested parts of the item (rects in its coordinates), outermost first.
    Q_PROPERTY(QVariantList areas READ areas WRITE setAreas NOTIFY areasChanged)
    // How many of `areas`, from the first, show at least in part.
    Q_PROPERTY(int reach READ reach NOTIFY reachChanged)

public:
    explicit ClipWatch(QObject *parent = nullptr);

    QQuickItem *item() const;
    void setItem(QQuickItem *item);
    QRectF area() const { return m_area; }
    void setArea(const QRectF &area);
    bool active() const { return m_active; }
    bool outside() const { return m_outside; }
    QVariantList areas() const;
    void setAreas(const QVariantList &areas);
    int reach() const { return m_reach; }

signals:
    void itemChanged();
    void areaChanged();
    void activeChanged();
    void outsideChanged();
    void areasChanged();
    void reachChanged();

private:
    void follow();
    void measure();
    void disconnectAll();

    QPointer<QQuickItem> m_item;
    QRectF m_area;
    QList<QRectF> m_areas;
    QMetaObject::Connection m_windowConnection;
    std::vector<QMetaObject::Connection> m_connections;
    std::vector<QPointer<QQuickItem>> m_clippers;
    bool m_active = false;
    bool m_outside = false;
    int m_reach = 0;
};
