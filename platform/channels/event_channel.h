#pragma once

#include "channels/binary_messenger.h"
#include "channels/channel_error.h"
#include "channels/channels_export.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace palvenor::channels {

// The native side's handle for sending events to the current listener.
// Copies share one stream; once the listener cancels (or a new listener
// replaces it) the sink goes quiet and sends nothing more.
class PALVENOR_CHANNELS_EXPORT EventSink
{
public:
    EventSink() = default;

    void success(const QVariant &event) const;
    void error(const QString &code, const QString &message, const QVariant &details = {}) const;
    void endOfStream() const;

    bool isActive() const;

private:
    friend class EventChannel;
    struct State;
    explicit EventSink(std::shared_ptr<State> state);
    std::shared_ptr<State> m_state;
};

// The native side's reaction to a listener arriving and leaving.
class PALVENOR_CHANNELS_EXPORT StreamHandler
{
public:
    virtual ~StreamHandler();
    virtual std::optional<ChannelError> onListen(const QVariant &arguments, const EventSink &sink) = 0;
    virtual std::optional<ChannelError> onCancel(const QVariant &arguments) = 0;
};

// A named event channel on one end of a messenger. The native side sets a
// stream handler; the app side listens and receives every event as the
// eventReceived signal, which any number of receivers may connect to.
class PALVENOR_CHANNELS_EXPORT EventChannel : public QObject
{
    Q_OBJECT
public:
    EventChannel(QString name, BinaryMessenger *messenger, QObject *parent = nullptr);
    ~EventChannel() override;

    const QString &name() const { return m_name; }

    // Native side. The handler is not owned; nullptr removes it.
    void setStreamHandler(StreamHandler *handler);

    // App side. listen() starts receiving and asks the other side to start
    // the stream (throws PlatformException when it refuses); cancel() stops
    // receiving and tells the other side.
    QCoro::Task<> listen(QVariant arguments = {});
    QCoro::Task<> cancel(QVariant arguments = {});
    bool isListening() const { return m_listening; }

Q_SIGNALS:
    void eventReceived(const QVariant &event);
    void errorReceived(const QString &code, const QString &message, const QVariant &details);
    void endOfStream();

private:
    void handleIncoming(const QByteArray &message);

    QString m_name;
    QPointer<BinaryMessenger> m_messenger;
    bool m_listening = false;
    bool m_hasStreamHandler = false;
    std::shared_ptr<EventSink::State> m_currentSink;
};

} // namespace palvenor::channels
