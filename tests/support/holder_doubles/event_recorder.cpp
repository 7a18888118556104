/*
 * Keeps the calls made on a double as a list of maps, each with its name under "name", and
 * announces every change of that list through eventsRecorded().
 */
#include "event_recorder.h"

namespace {
const QString kName = QStringLiteral("name");
}

void EventRecorder::setOnEvent(const QJSValue &callback)
{
    m_onEvent = callback;
}

QStringList EventRecorder::names() const
{
    QStringList names;
    for (const QVariant &event : m_events)
        names.append(event.toMap().value(kName).toString());
    return names;
}

void EventRecorder::clearEvents()
{
    m_events.clear();
    eventsRecorded();
}

void EventRecorder::record(const QString &name, const QVariant &arg)
{
    QVariantMap fields;
    if (arg.isValid())
        fields.insert(QStringLiteral("arg"), arg);
    recordFields(name, std::move(fields));
}

void EventRecorder::recordFields(const QString &name, QVariantMap fields)
{
    // Inserted last, so the event's own name wins over a field that is also called "name".
    fields.insert(kName, name);
    m_events.append(fields);
    eventsRecorded();
    // The event is already stored and announced, so the callback can read it in the list. It runs
    // inside the recorded call, before that call returns.
    if (m_onEvent.isCallable())
        m_onEvent.call({name});
}
