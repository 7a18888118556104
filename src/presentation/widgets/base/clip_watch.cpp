/*
 * Works out how much of an item its clipping ancestors leave visible, by comparing rectangles in
 * scene coordinates. follow() rebuilds the list of clippers and the signal connections whenever
 * the item, its window or the chain of parents changes; measure() recomputes the results from that
 * list and also runs alone when geometry or areas change. Both results are stored before their
 * signals go out, so a handler reads the new value.
 */
#include "clip_watch.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>

ClipWatch::ClipWatch(QObject *parent) : QObject(parent) {}

QQuickItem *ClipWatch::item() const
{
    return m_item.data();
}

void ClipWatch::setItem(QQuickItem *item)
{
    if (m_item == item)
        return;
    // Only one window connection is held, so the old item's must go before the new one replaces
    // it.
    QObject::disconnect(m_windowConnection);
    m_item = item;
    if (item)
        m_windowConnection = connect(item, &QQuickItem::windowChanged, this, &ClipWatch::follow);
    follow();
    emit itemChanged();
}

void ClipWatch::setArea(const QRectF &area)
{
    if (m_area == area)
        return;
    m_area = area;
    measure();
    emit areaChanged();
}

QVariantList ClipWatch::areas() const
{
    QVariantList areas;
    areas.reserve(m_areas.size());
    for (const QRectF &area : m_areas)
        areas.append(area);
    return areas;
}

void ClipWatch::setAreas(const QVariantList &areas)
{
    QList<QRectF> rects;
    rects.reserve(areas.size());
    for (const QVariant &area : areas)
        rects.append(area.toRectF());
    if (rects == m_areas)
        return;
    m_areas = rects;
    measure();
    emit areasChanged();
}

void ClipWatch::disconnectAll()
{
    for (const QMetaObject::Connection &connection : m_connections)
        QObject::disconnect(connection);
    m_connections.clear();
    m_clippers.clear();
}

// Takes the chain of the item and its ancestors anew.
void ClipWatch::follow()
{
    disconnectAll();
    QQuickWindow *window = m_item ? m_item->window() : nullptr;
    const bool active = window && window->rendererInterface() &&
                        window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    if (active != m_active) {
        m_active = active;
        emit activeChanged();
    }
    // Measuring still matters when inactive: with the clippers cleared it sets outside back to
    // false and reach to the number of areas.
    if (!m_active) {
        measure();
        return;
    }

    std::vector<QQuickItem *> chain;
    // Counts the chain from the item up to the last clipper met. For item, row, clipping list,
    // page it ends at 3, so the page is watched for parent and clip changes but not for geometry.
    size_t throughOutermostClipper = 0;
    for (QQuickItem *item = m_item; item; item = item->parentItem()) {
        chain.push_back(item);
        if (item->clip()) {
            m_clippers.emplace_back(item);
            throughOutermostClipper = chain.size();
        }
    }
    for (size_t i = 0; i < chain.size(); ++i) {
        QQuickItem *item = chain[i];
        m_connections.push_back(connect(item, &QQuickItem::parentChanged, this, &ClipWatch::follow));
        m_connections.push_back(connect(item, &QQuickItem::clipChanged, this, &ClipWatch::follow));
        // Above the outermost clipper everything moves together.
        if (i < throughOutermostClipper) {
            m_connections.push_back(connect(item, &QQuickItem::xChanged, this, &ClipWatch::measure));
            m_connections.push_back(connect(item, &QQuickItem::yChanged, this, &ClipWatch::measure));
            m_connections.push_back(connect(item, &QQuickItem::widthChanged, this, &ClipWatch::measure));
            m_connections.push_back(connect(item, &QQuickItem::heightChanged, this, &ClipWatch::measure));
        }
    }
    measure();
}

void ClipWatch::measure()
{
    // These are the results when nothing clips, and they stand unless a live clipper is found
    // below.
    bool outside = false;
    auto reach = static_cast<int>(m_areas.size());
    if (m_active && m_item && !m_clippers.empty()) {
        QRectF shown;
        bool first = true;
        for (const QPointer<QQuickItem> &clipper : m_clippers) {
            // A clipper destroyed since the last follow() reads as null here.
            if (!clipper)
                continue;
            const QRectF rect = clipper->mapRectToScene(clipper->clipRect());
            shown = first ? rect : shown.intersected(rect);
            first = false;
        }
        if (!first) {
            const QRectF covered = m_area.isEmpty() ? m_item->boundingRect() : m_area;
            // QRectF::intersects() is false for a rectangle without width or height, so an item of
            // no size, or clippers that share no area, count as outside.
            outside = !shown.intersects(m_item->mapRectToScene(covered));
            // Nested: once one lies wholly outside, so do those it holds.
            reach = 0;
            for (const QRectF &area : std::as_const(m_areas)) {
                if (!shown.intersects(m_item->mapRectToScene(area)))
                    break;
                ++reach;
            }
        }
    }
    if (outside != m_outside) {
        m_outside = outside;
        emit outsideChanged();
    }
    if (reach != m_reach) {
        m_reach = reach;
        emit reachChanged();
    }
}
