#pragma once

// The traffic statistics poll: once a tick, one GET /connections to the
// core's controller, turned into speeds. At most one request is in flight,
// and each has a time limit of its own.
#include "corvane_export.h"
#include "corvane_support.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <chrono>

class QNetworkAccessManager;
class QNetworkReply;

namespace corvane {

struct StatsTimings
{
    std::chrono::milliseconds interval{1000};       // between polls
    std::chrono::milliseconds requestTimeout{1500}; // one request
};

class CORVANE_EXPORT StatsPoll : public QObject
{
    Q_OBJECT
public:
    explicit StatsPoll(StatsTimings timings = {}, QObject *parent = nullptr);

    // Starts polling 127.0.0.1:port (replacing a running poll); the first
    // request goes one interval from now.
    void start(qint64 controllerPort, const QString &secret);
    // Stops the poll; a request in flight is dropped.
    void stop();
    bool isActive() const { return m_timer.isActive(); }

    StatsCounters &counters() { return m_counters; }
    const StatsCounters &counters() const { return m_counters; }

Q_SIGNALS:
    // One poll's result; the totals are in counters().
    void polled(corvane::StatsCounters::Speeds speeds);

private:
    QCoro::Task<> poll();

    StatsTimings m_timings;
    QTimer m_timer;
    QNetworkAccessManager *m_network = nullptr;
    QPointer<QNetworkReply> m_inFlight;
    StatsCounters m_counters;
    qint64 m_port = 0;
    QString m_secret;
    // Bumped by stop and start: a reply of an earlier poll is dropped.
    quint64 m_generation = 0;
};

} // namespace corvane
