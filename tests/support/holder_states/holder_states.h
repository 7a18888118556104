// Watching a state holder in a test: every state it publishes from now on
// and their kinds (Recorder), the deliveries queued on the event loop run at once (flush),
// and JSON fixtures (json). describe.h names the states as short texts.
#pragma once

#include "type_name.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QStringList>

// Runs what is queued on the event loop (stream deliveries).
inline void flush()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Every new state of a holder from now on, and their kinds.
template <typename Holder>
class Recorder
{
public:
    using State = typename Holder::StateType;

    explicit Recorder(Holder &holder)
    {
        holder.listen(&m_context, [this](const State &state) { states.append(state); });
    }

    QList<State> states;

    // The states' class names ("OrderListLoaded", ...), oldest first.
    QStringList kinds() const
    {
        QStringList names;
        for (const State &state : states)
            names << type_name::classNameOf(state);
        return names;
    }

private:
    QObject m_context;
};

inline QJsonObject json(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        qFatal("bad fixture: %s", text.constData());
    return document.object();
}
