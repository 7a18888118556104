#pragma once

#include "channels/channels_export.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace palvenor::channels {

// One end of an in-process message link. A message sent on one end is
// handed to the handler registered for its channel name on the other end.
// Every delivery (message and reply alike) is queued on the event loop, so
// deliveries arrive in the order in which they were made, on later turns of
// the loop than the one that made them.
class PALVENOR_CHANNELS_EXPORT BinaryMessenger : public QObject
{
    Q_OBJECT
public:
    // Receives the other side's reply; an empty reply means nobody handled
    // the message.
    using Reply = std::function<void(const QByteArray &reply)>;
    using MessageHandler = std::function<void(const QByteArray &message, const Reply &reply)>;

    // Sends a message to the other end; onReply (optional) is called once,
    // on a later turn, with the reply.
    void send(const QString &channel, const QByteArray &message, Reply onReply = {});

    // Registers the handler for messages that arrive on this end for the
    // channel; an empty handler removes it. A message without a handler is
    // answered with an empty reply.
    void setMessageHandler(const QString &channel, MessageHandler handler);
    bool hasMessageHandler(const QString &channel) const;

private:
    friend class InProcessMessenger;
    explicit BinaryMessenger(QObject *parent);

    void deliver(const QString &channel, const QByteArray &message, const Reply &reply);

    QPointer<BinaryMessenger> m_peer;
    QHash<QString, MessageHandler> m_handlers;
};

// The link between the app and the native plug-ins: two connected ends.
class PALVENOR_CHANNELS_EXPORT InProcessMessenger : public QObject
{
    Q_OBJECT
public:
    explicit InProcessMessenger(QObject *parent = nullptr);

    BinaryMessenger *appSide() const { return m_app; }
    BinaryMessenger *nativeSide() const { return m_native; }

private:
    BinaryMessenger *m_app;
    BinaryMessenger *m_native;
};

} // namespace palvenor::channels
