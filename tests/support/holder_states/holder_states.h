// Watching a state holder in a test: every state it publishes from now on
// (Recorder), the deliveries queued on the event loop run at once (flush),
// and JSON fixtures (json). describe.h names the states as short texts.
#pragma once

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QObject>

// Runs what is queued on the event loop (stream deliveries).
inline void flush()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Every new state of a holder from now on.
template <typename Bloc>
class Recorder
{
public:
    using State = typename Bloc::StateType;

    explicit Recorder(Bloc &bloc)
    {
        bloc.listen(&m_context, [this](const State &state) { states.append(state); });
    }

    QList<State> states;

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
