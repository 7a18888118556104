/*
 * Carries byte messages between two paired ends over the Qt event loop. send() queues deliver() on
 * the peer, which looks up the handler by channel name, and the handler's reply is queued back to
 * the sending end. Since both directions go through the queue, send() returns before the handler
 * or the reply callback it leads to can run.
 */
#include "channels/binary_messenger.h"

#include <memory>

namespace palvenor::channels {

BinaryMessenger::BinaryMessenger(QObject *parent) : QObject(parent) {}

void BinaryMessenger::send(const QString &channel, const QByteArray &message, Reply onReply)
{
    QPointer<BinaryMessenger> self(this);
    // Called by the receiving handler (at most once counts); hands the reply
    // back to this end on a later turn.
    auto answered = std::make_shared<bool>(false);
    // The answered flag is shared by all copies of this callback, so a second reply through any
    // copy is ignored. A sender destroyed meanwhile gets no callback.
    Reply replyToSender = [self, onReply, answered](const QByteArray &reply) {
        if (*answered)
            return;
        *answered = true;
        if (!onReply || !self)
            return;
        QMetaObject::invokeMethod(
            self, [onReply, reply] { onReply(reply); }, Qt::QueuedConnection);
    };

    QPointer<BinaryMessenger> peer = m_peer;
    // Without a peer the sender still gets its empty reply, queued like a real one.
    if (!peer) {
        replyToSender(QByteArray());
        return;
    }
    QMetaObject::invokeMethod(
        peer,
        [peer, channel, message, replyToSender] {
            if (peer)
                peer->deliver(channel, message, replyToSender);
        },
        Qt::QueuedConnection);
}

void BinaryMessenger::setMessageHandler(const QString &channel, MessageHandler handler)
{
    if (handler)
        m_handlers.insert(channel, std::move(handler));
    else
        m_handlers.remove(channel);
}

bool BinaryMessenger::hasMessageHandler(const QString &channel) const
{
    return m_handlers.contains(channel);
}

void BinaryMessenger::deliver(const QString &channel, const QByteArray &message, const Reply &reply)
{
    const auto it = m_handlers.constFind(channel);
    if (it == m_handlers.cend()) {
        reply(QByteArray());
        return;
    }
    // A copy: the handler may replace or remove itself while it runs.
    const MessageHandler handler = it.value();
    handler(message, reply);
}

InProcessMessenger::InProcessMessenger(QObject *parent)
    : QObject(parent), m_app(new BinaryMessenger(this)), m_native(new BinaryMessenger(this))
{
    m_app->m_peer = m_native;
    m_native->m_peer = m_app;
}

} // namespace palvenor::channels
