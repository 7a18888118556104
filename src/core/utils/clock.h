// The wall clock behind every "is it past this time" test, so tests can pin it.
#pragma once

#include <QDateTime>
#include <QtGlobal>

class Clock
{
public:
    virtual ~Clock() = default;
    // Milliseconds since the Unix epoch.
    virtual qint64 nowMsecsSinceEpoch() const = 0;

    // The real clock.
    static const Clock &system();
};

// A clock that always reads the same instant.
class FixedClock final : public Clock
{
public:
    explicit FixedClock(qint64 msecsSinceEpoch) : m_now(msecsSinceEpoch) {}
    qint64 nowMsecsSinceEpoch() const override { return m_now; }
    void set(qint64 msecsSinceEpoch) { m_now = msecsSinceEpoch; }

private:
    qint64 m_now;
};
