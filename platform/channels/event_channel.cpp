/*
 * Runs both ends of an event stream over one channel name. On the native side setStreamHandler()
 * answers the listen and cancel calls and gives the handler an EventSink, whose events travel as
 * envelopes to the app side. There listen() installs handleIncoming() as the receiver, which
 * decodes each message into a signal. The channel and the sink copies share one State, so clearing
 * its active flag silences every copy.
 */
#include "channels/event_channel.h"

#include "channels/method_channel.h"
#include "channels/standard_codec.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcChannels)

namespace palvenor::channels {

// Held by the channel as m_currentSink and by every copy of the sink. The guarded messenger
// pointer lets a sink outlive the messenger and then count as inactive.
struct EventSink::State
{
    QPointer<BinaryMessenger> messenger;
    QString channel;
    bool active = true;
};

EventSink::EventSink(std::shared_ptr<State> state) : m_state(std::move(state)) {}

bool EventSink::isActive() const
{
    return m_state && m_state->active && m_state->messenger;
}

void EventSink::success(const QVariant &event) const
{
    if (!isActive())
        return;
    QByteArray bytes;
    try {
        bytes = StandardMethodCodec::encodeSuccessEnvelope(event);
    } catch (const CodecError &e) {
        // The event that failed to encode is dropped; the stream stays open for the next one.
        qCWarning(lcChannels) << "cannot encode an event on" << m_state->channel << ":" << e.what();
        return;
    }
    m_state->messenger->send(m_state->channel, bytes);
}

void EventSink::error(const QString &code, const QString &message, const QVariant &details) const
{
    if (!isActive())
        return;
    QByteArray bytes;
    try {
        bytes = StandardMethodCodec::encodeErrorEnvelope({code, message, details});
    } catch (const CodecError &e) {
        // Tries again without the details, so the listener still learns the code and message.
        bytes = StandardMethodCodec::encodeErrorEnvelope({code, message, {}});
    }
    m_state->messenger->send(m_state->channel, bytes);
}

void EventSink::endOfStream() const
{
    if (!isActive())
        return;
    // An empty message marks the end; handleIncoming() turns it into the endOfStream signal. The
    // channel keeps its m_currentSink, so a later cancel call still reaches onCancel().
    m_state->messenger->send(m_state->channel, QByteArray());
    m_state->active = false;
}

StreamHandler::~StreamHandler() = default;

EventChannel::EventChannel(QString name, BinaryMessenger *messenger, QObject *parent)
    : QObject(parent), m_name(std::move(name)), m_messenger(messenger)
{
}

EventChannel::~EventChannel()
{
    if (m_currentSink)
        m_currentSink->active = false;
    // Removes the handler only if this object installed one; another channel object on the same
    // end may be using the name.
    if ((m_hasStreamHandler || m_listening) && m_messenger)
        m_messenger->setMessageHandler(m_name, {});
}

void EventChannel::setStreamHandler(StreamHandler *handler)
{
    if (!m_messenger)
        return;
    // Sinks given out under the previous handler go quiet here; its onCancel() is not called.
    if (m_currentSink) {
        m_currentSink->active = false;
        m_currentSink.reset();
    }
    m_hasStreamHandler = handler != nullptr;
    if (!handler) {
        m_messenger->setMessageHandler(m_name, {});
        return;
    }
    QPointer<EventChannel> self(this);
    m_messenger->setMessageHandler(
        m_name, [self, handler](const QByteArray &message, const BinaryMessenger::Reply &reply) {
            if (!self) {
                reply(QByteArray());
                return;
            }
            MethodCall call;
            try {
                call = StandardMethodCodec::decodeMethodCall(message);
            } catch (const CodecError &e) {
                reply(StandardMethodCodec::encodeErrorEnvelope(
                    {QStringLiteral("BAD_MESSAGE"), QString::fromUtf8(e.what()), {}}));
                return;
            }
            const auto answer = [&reply](const std::optional<ChannelError> &error) {
                reply(error ? StandardMethodCodec::encodeErrorEnvelope(*error)
                            : StandardMethodCodec::encodeSuccessEnvelope(QVariant()));
            };
            if (call.method == QLatin1String("listen")) {
                // A new listener replaces the earlier one: the earlier stream is
                // cancelled first and its sink goes quiet.
                if (self->m_currentSink) {
                    self->m_currentSink->active = false;
                    self->m_currentSink.reset();
                    handler->onCancel(QVariant());
                }
                auto state = std::make_shared<EventSink::State>();
                state->messenger = self->m_messenger;
                state->channel = self->m_name;
                self->m_currentSink = state;
                const auto error = handler->onListen(call.arguments, EventSink(state));
                // onListen() may have destroyed this channel or replaced the stream, so a refusal
                // drops the sink only if it is still the one created above.
                if (error && self && self->m_currentSink == state) {
                    state->active = false;
                    self->m_currentSink.reset();
                }
                answer(error);
            } else if (call.method == QLatin1String("cancel")) {
                if (!self->m_currentSink) {
                    answer(ChannelError{QStringLiteral("error"), QStringLiteral("No active stream to cancel"), {}});
                    return;
                }
                // Silenced before onCancel() runs, so events the handler sends through the old
                // sink while stopping are discarded.
                self->m_currentSink->active = false;
                self->m_currentSink.reset();
                answer(handler->onCancel(call.arguments));
            } else {
                // An unknown method gets the empty reply, which sendMethodCall() on the calling
                // side reports as MissingPluginException.
                reply(QByteArray());
            }
        });
}

void EventChannel::handleIncoming(const QByteArray &message)
{
    if (message.isEmpty()) {
        Q_EMIT endOfStream();
        return;
    }
    try {
        const QVariant event = StandardMethodCodec::decodeEnvelope(message);
        Q_EMIT eventReceived(event);
    } catch (const PlatformException &e) {
        Q_EMIT errorReceived(e.code(), e.message(), e.details());
    } catch (const CodecError &e) {
        qCWarning(lcChannels) << "malformed event on" << m_name << ":" << e.what();
    }
}

QCoro::Task<> EventChannel::listen(QVariant arguments)
{
    if (!m_messenger)
        co_return;
    QPointer<EventChannel> self(this);
    m_listening = true;
    // Installed before the listen call goes out, because onListen() may send events at once. Two
    // events sent there are queued ahead of the reply, so both arrive before listen() resumes.
    m_messenger->setMessageHandler(m_name, [self](const QByteArray &message, const BinaryMessenger::Reply &reply) {
        reply(QByteArray());
        if (self)
            self->handleIncoming(message);
    });
    QPointer<BinaryMessenger> messenger = m_messenger;
    QString channel = m_name;
    QString method = QStringLiteral("listen");
    co_await detail::sendMethodCall(messenger, channel, method, arguments);
}

QCoro::Task<> EventChannel::cancel(QVariant arguments)
{
    if (!m_messenger || !m_listening)
        co_return;
    m_listening = false;
    // Events already queued when the handler is removed find none on delivery and are dropped.
    m_messenger->setMessageHandler(m_name, {});
    QPointer<BinaryMessenger> messenger = m_messenger;
    QString channel = m_name;
    QString method = QStringLiteral("cancel");
    co_await detail::sendMethodCall(messenger, channel, method, arguments);
}

} // namespace palvenor::channels
