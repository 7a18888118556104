#pragma once

#include "corvane_export.h"
#include "corvane_support.h"

#include "channels/event_channel.h"
#include "channels/method_channel.h"
#include "channels/plugin_registrar.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QTimer>

#include <chrono>
#include <deque>
#include <optional>

class QNetworkAccessManager;

namespace corvane {

// The plug-in's delays and waits. The defaults are the product's; tests
// shorten them.
struct CorvaneTimings {
    std::chrono::milliseconds startCheckDelay{1000}; // launch to start check
    std::chrono::milliseconds statsInterval{1000};   // controller poll
    std::chrono::milliseconds restartPause{500};     // before a replacing connect goes on
    std::chrono::milliseconds stopTimeout{5000};     // SIGTERM to SIGKILL
    std::chrono::milliseconds toolTimeout{10000};    // version query, service listing, launch
    std::chrono::milliseconds runTimeout{30000};     // one networksetup run
};

struct CorvaneOptions {
    CorvaneTimings timings;
    // Folder of the configuration file; empty means the per-user private
    // folder (defaultPrivateDirectory).
    QString configDirectory;
};

} // namespace corvane

// The native proxy host: answers "com.palvenor.corvane/method", feeds
// "com.palvenor.corvane/events", runs the sing-box core as a child process,
// points the system proxies at it and polls its controller for traffic.
class CORVANE_EXPORT CorvanePlugin : public QObject, public palvenor::channels::StreamHandler {
    Q_OBJECT
public:
    static constexpr const char *kMethodChannel = "com.palvenor.corvane/method";
    static constexpr const char *kEventChannel = "com.palvenor.corvane/events";

    // Creates the instance, opens both channels on the registrar's messenger
    // and hands the instance to the registrar, which keeps it alive.
    static CorvanePlugin *registerWithRegistrar(palvenor::channels::PluginRegistrar *registrar,
                                                const corvane::CorvaneOptions &options = {});

    ~CorvanePlugin() override;

    void handle(const palvenor::channels::MethodCall &call, const palvenor::channels::MethodResult &result);

    std::optional<palvenor::channels::ChannelError> onListen(const QVariant &arguments,
                                                             const palvenor::channels::EventSink &sink) override;
    std::optional<palvenor::channels::ChannelError> onCancel(const QVariant &arguments) override;

    // With a connection up (or a core running), stops the core and clears
    // the system proxies, blocking until done. Runs when the application is
    // about to quit and when the plug-in goes away.
    void shutdown();

private:
    explicit CorvanePlugin(const corvane::CorvaneOptions &options);

    struct StartOutcome {
        bool success = false;
        std::optional<QString> message;
    };

    struct Sequence {
        enum class Kind { Connect, Disconnect };
        Kind kind = Kind::Connect;
        QString config;
        qint64 proxyPort = corvane::kDefaultProxyPort;
        qint64 clashApiPort = corvane::kDefaultClashApiPort;
        QString clashApiSecret;
        palvenor::channels::MethodResult result{{}};
    };

    // Connect and disconnect run one at a time, in arrival order.
    void enqueue(Sequence sequence);
    QCoro::Task<> runSequences();
    QCoro::Task<> connectSequence(QString config, qint64 proxyPort, qint64 clashApiPort, QString secret,
                                  palvenor::channels::MethodResult result);
    QCoro::Task<> disconnectSequence(palvenor::channels::MethodResult result);

    // Event delivery: always queued, so a reply given in the same turn
    // reaches the app first.
    void sendStatus(const QString &status);
    void sendError(const QString &message);

    // The core.
    QString getSingboxPath() const;
    QCoro::Task<StartOutcome> startSingbox(QString configPath);
    void stopSingbox();
    bool singboxRunning();
    void onSingboxErrorOutput();
    void handleUnexpectedTermination();
    QString getVersion() const;
    QString startErrorMessage() const;

    // System proxies.
    QString networksetupPath() const;
    QStringList getNetworkServices() const;
    QCoro::Task<bool> setSystemProxy(bool enabled);
    void clearSystemProxyBlocking();

    // Statistics.
    void startStatsMonitoring();
    void stopStatsMonitoring();
    QCoro::Task<> updateStats();
    qint64 connectionTime() const;

    QString configDirectory() const;

    corvane::CorvaneOptions _options;
    palvenor::channels::MethodChannel *_channel = nullptr;
    palvenor::channels::EventChannel *_eventChannel = nullptr;
    palvenor::channels::EventSink _eventSink;
    QPointer<QProcess> _singboxProcess;
    bool _isConnected = false;
    QElapsedTimer _connectionStartTime; // invalid: none
    QTimer *_statsTimer = nullptr;
    corvane::StatsCounters _stats;
    qint64 _proxyPort = corvane::kDefaultProxyPort;
    qint64 _clashApiPort = corvane::kDefaultClashApiPort;
    QString _clashApiSecret;

    // Bumped whenever a poll stops (a connection ends or is replaced): a
    // controller reply of an earlier connection is dropped.
    quint64 _connectionGeneration = 0;
    // The core's error output, kept (the last part, capped) while a connect
    // sequence waits on it; discarded otherwise.
    bool _keepErrorOutput = false;
    QByteArray _errorOutput;

    std::deque<Sequence> _pendingSequences;
    bool _sequenceRunning = false;

    QNetworkAccessManager *_network = nullptr;
};

// The host calls this once with its registrar.
extern "C" CORVANE_EXPORT void CorvanePluginRegisterWithRegistrar(palvenor::channels::PluginRegistrar *registrar);
