#include "stats_poll.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace corvane {

StatsPoll::StatsPoll(StatsTimings timings, QObject *parent)
    : QObject(parent), m_timings(timings), m_network(new QNetworkAccessManager(this))
{
    // The system proxy points at the core while connected; the controller
    // is reached directly.
    m_network->setProxy(QNetworkProxy::NoProxy);
    // Precise: a coarse timer may fire early, and a first tick before the
    // second is up would report a connection time of 0.
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(m_timings.interval);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // A stalled controller gets no second request while one is open.
        if (!m_inFlight)
            poll();
    });
}

void StatsPoll::start(qint64 controllerPort, const QString &secret)
{
    stop();
    m_port = controllerPort;
    m_secret = secret;
    m_timer.start();
}

void StatsPoll::stop()
{
    ++m_generation;
    m_timer.stop();
    if (m_inFlight) {
        QNetworkReply *reply = m_inFlight;
        m_inFlight = nullptr;
        reply->abort();
    }
}

QCoro::Task<> StatsPoll::poll()
{
    QPointer<StatsPoll> self(this);
    const quint64 generation = m_generation;
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/connections").arg(m_port)));
    if (!m_secret.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + m_secret.toUtf8());
    request.setTransferTimeout(int(m_timings.requestTimeout.count()));
    QNetworkReply *reply = m_network->get(request);
    m_inFlight = reply;
    QPointer<QNetworkReply> weakReply(reply);
    co_await qCoro(reply).waitForFinished();
    QByteArray body;
    if (weakReply) {
        if (weakReply->isOpen())
            body = weakReply->readAll();
        weakReply->deleteLater();
    }
    if (!self)
        co_return;
    if (self->m_inFlight == reply)
        self->m_inFlight = nullptr;
    if (generation != self->m_generation)
        co_return; // the poll this reply belongs to has ended
    const auto speeds = self->m_counters.apply(parseControllerTotals(body));
    Q_EMIT self->polled(speeds);
}

} // namespace corvane
