// What the page benchmarks time and how they report it: one frame rendered
// now, milliseconds since a timer started, and a set of timings summed up as
// median, 99th percentile and worst.
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QQuickWindow>
#include <QString>

#include <algorithm>

inline double msSince(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// Renders one frame now (offscreen: a synchronous render).
inline void renderFrame(QQuickWindow &window)
{
    window.grabWindow();
}

struct Figures
{
    QList<double> values;
    void add(double v) { values.append(v); }
    QString text() const
    {
        if (values.isEmpty())
            return QStringLiteral("none");
        QList<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        return QStringLiteral("median %1 ms, 99th percentile %2 ms, worst %3 ms (%4 frames)")
            .arg(sorted.at(sorted.size() / 2), 0, 'f', 2)
            .arg(sorted.at(std::min<qsizetype>(sorted.size() - 1, sorted.size() * 99 / 100)), 0, 'f', 2)
            .arg(sorted.last(), 0, 'f', 2)
            .arg(sorted.size());
    }
};
