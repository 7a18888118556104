// The recording every holder double shares: the events called on it, their
// names, and a callback that hears each one as it comes.
//
// A double derives from its real holder first and from EventRecorder second,
// and names PALVENOR_RECORDS_EVENTS in its class body; QML then reads
// `double.events`, calls `double.names()` and `double.clearEvents()`, and may
// set `double.onEvent = function (name) { ... }` to answer at once.
#pragma once

#include <QJSValue>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

class EventRecorder
{
public:
    QVariantList events() const { return m_events; }
    QJSValue onEvent() const { return m_onEvent; }
    void setOnEvent(const QJSValue &callback);
    QStringList names() const;
    void clearEvents();

protected:
    EventRecorder() = default;
    ~EventRecorder() = default;

    // An event { name, arg }; the arg is left out when it is not given.
    void record(const QString &name, const QVariant &arg = {});
    // An event { name, ...fields }.
    void recordFields(const QString &name, QVariantMap fields);

    // Emits the double's eventsChanged(); PALVENOR_RECORDS_EVENTS defines it.
    virtual void eventsRecorded() = 0;

private:
    QVariantList m_events;
    QJSValue m_onEvent;
};

// The QML face of EventRecorder, for the body of a double's class.
#define PALVENOR_RECORDS_EVENTS                                                                                        \
    Q_PROPERTY(QVariantList events READ events NOTIFY eventsChanged)                                                   \
    Q_PROPERTY(QJSValue onEvent READ onEvent WRITE setOnEvent NOTIFY eventsChanged)                                    \
                                                                                                                       \
public:                                                                                                                \
    Q_INVOKABLE QStringList names() const                                                                              \
    {                                                                                                                  \
        return EventRecorder::names();                                                                                 \
    }                                                                                                                  \
    Q_INVOKABLE void clearEvents()                                                                                     \
    {                                                                                                                  \
        EventRecorder::clearEvents();                                                                                  \
    }                                                                                                                  \
    Q_SIGNAL void eventsChanged();                                                                                     \
                                                                                                                       \
private:                                                                                                               \
    void eventsRecorded() override                                                                                     \
    {                                                                                                                  \
        emit eventsChanged();                                                                                          \
    }                                                                                                                  \
                                                                                                                       \
public:
